/*
 * Flood fills areas with a colour or a tile and checks where the paint went. A fill spreads up,
 * down, left and right from its start dot and stops at the border colour or the screen edge; other
 * colours in its way are painted over. The tests draw walls with lio_line and lio_pset, paint,
 * then compare single dots, colour counts or the whole screen with what geometry or a simple
 * reference flood predicts. The eight-colour test starts and ends the graphics itself because it
 * must change the machine before graphics_init.
 */
#include <cstdint>
#include <queue>
#include <vector>

#include "graphics_fixture.h"

namespace {

constexpr int kBorder = 15;

// Scans all 256,000 dots, so comparing the count with a computed area catches both gaps and leaks.
int count_colour(int colour) {
  int n = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) n += pc98::machine().graphics.dot(x, y) == colour;
  return n;
}

TEST_F(GraphicsTest, PaintStopsAtBorderAroundAHole) {
  lio_line(100, 100, 200, 200, kBorder, kBox);
  lio_line(130, 130, 170, 170, kBorder, kBox);  // an island inside
  lio_pset(150, 150, 3);                        // something inside the island
  lio_paint(110, 110, 10, kBorder);
  EXPECT_EQ(dot(101, 101), 10);
  EXPECT_EQ(dot(199, 199), 10);
  EXPECT_EQ(dot(129, 150), 10);
  EXPECT_EQ(dot(171, 150), 10);
  EXPECT_EQ(dot(131, 131), 0);
  EXPECT_EQ(dot(150, 150), 3);
  EXPECT_EQ(dot(99, 150), 0);
  EXPECT_EQ(dot(201, 150), 0);
  // The inside of the outer box runs from 101 to 199, 99 dots each way. The island takes away 41 x
  // 41 with its own border, leaving 8120.
  EXPECT_EQ(count_colour(10), 99 * 99 - 41 * 41);
}

TEST_F(GraphicsTest, PaintGoesThroughOneDotPassages) {
  // Two chambers joined by a gap of one dot, and a third one reached only
  // through a one-dot-wide corridor of length 50.
  lio_line(250, 100, 350, 200, kBorder, kBox);
  lio_line(300, 100, 300, 149, kBorder, kLine);
  lio_line(300, 151, 300, 200, kBorder, kLine);
  lio_line(350, 149, 400, 149, kBorder, kLine);
  lio_line(350, 151, 400, 151, kBorder, kLine);
  // The openings are cut after the walls they pierce are drawn, since drawing a wall later would
  // close them again.
  lio_pset(350, 150, 0);
  lio_line(400, 120, 450, 180, kBorder, kBox);
  lio_pset(400, 150, 0);
  lio_paint(260, 110, 12, kBorder);
  EXPECT_EQ(dot(300, 150), 12);
  EXPECT_EQ(dot(340, 190), 12);
  EXPECT_EQ(dot(375, 150), 12);
  EXPECT_EQ(dot(449, 179), 12);
  EXPECT_EQ(dot(375, 148), 0);
  EXPECT_EQ(dot(375, 152), 0);
  EXPECT_EQ(dot(200, 150), 0);
}

TEST_F(GraphicsTest, PaintDoesNotSlipThroughDiagonalSteps) {
  // A triangle whose long side is a diagonal staircase of single dots.
  lio_line(100, 100, 300, 100, kBorder, kLine);
  lio_line(300, 100, 300, 160, kBorder, kLine);
  // Where the staircase changes row, its dots touch only at their corners. A fill that also moved
  // diagonally would slip out there.
  lio_line(300, 160, 100, 100, kBorder, kLine);
  lio_paint(290, 110, 10, kBorder);
  EXPECT_EQ(dot(290, 110), 10);
  EXPECT_EQ(dot(200, 170), 0);
  EXPECT_EQ(dot(100, 101), 0);
  EXPECT_EQ(dot(0, 0), 0);
}

TEST_F(GraphicsTest, PaintFillsTheWholeScreen) {
  // Colour 4 is not the border colour, so this dot has to be painted over and counts towards the
  // full screen.
  lio_pset(10, 10, 4);
  lio_paint(320, 200, 9, kBorder);
  EXPECT_EQ(count_colour(9), 640 * 400);
}

TEST_F(GraphicsTest, PaintOnTheBorderColourDoesNothing) {
  lio_line(10, 10, 20, 20, kBorder, kBox);
  // The start dot lies on the left wall of the box, so there is nothing to fill.
  lio_paint(10, 15, 10, kBorder);
  EXPECT_EQ(count_colour(10), 0);
}

TEST_F(GraphicsTest, PaintIntoItsOwnColourStillFillsTheArea) {
  lio_line(10, 10, 60, 60, kBorder, kBox);
  // A fill that took dots of its own colour as already done would stop at this inner box and leave
  // its middle empty. The expected 49 x 49 covers everything from 11 to 59, these lines included.
  lio_line(20, 20, 50, 50, 10, kBox);  // the paint colour splits the area
  lio_paint(15, 15, 10, kBorder);
  EXPECT_EQ(dot(35, 35), 10);
  EXPECT_EQ(count_colour(10), 49 * 49);
}

TEST_F(GraphicsTest, PaintMatchesAReferenceFloodOnAScatteredMaze) {
  // A dense scatter of border dots makes many small areas and long ragged
  // ones: thousands of spans and seeds.
  uint32_t seed = 12345;
  std::vector<uint8_t> wall(640 * 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      // A fixed seed and wrapping unsigned arithmetic give the same maze on each run. The upper
      // bits are used because the low bits of such a generator repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      // Remainders 0 to 29 become walls, about 30 percent. Remainders 30 to 36 become dots of
      // colour 6, which the paint must cover.
      if ((seed >> 16) % 100 < 30) {
        wall[static_cast<size_t>(y * 640 + x)] = 1;
        lio_pset(x, y, kBorder);
      } else if ((seed >> 16) % 100 < 37) {
        lio_pset(x, y, 6);
      }
    }
  int sx = 0, sy = 200;
  while (wall[static_cast<size_t>(sy * 640 + sx)]) ++sx;

  std::vector<uint8_t> reached(640 * 400);
  std::queue<std::pair<int, int>> todo;
  todo.push({sx, sy});
  reached[static_cast<size_t>(sy * 640 + sx)] = 1;
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      int nx = x + dx, ny = y + dy;
      // Must come before the index is computed: x = -1 would otherwise address the last dot of the
      // row above.
      if (nx < 0 || ny < 0 || nx >= 640 || ny >= 400) continue;
      auto i = static_cast<size_t>(ny * 640 + nx);
      if (wall[i] || reached[i]) continue;
      // Marked when queued rather than when taken out, so a dot enters the queue at most once.
      reached[i] = 1;
      todo.push({nx, ny});
    }
  }
  // Dots the flood does not reach must keep their colour, whether wall, 6 or 0, so the screen is
  // saved before painting.
  std::vector<int> before(640 * 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) before[static_cast<size_t>(y * 640 + x)] = dot(x, y);

  lio_paint(sx, sy, 13, kBorder);
  // Mismatches are counted so that a bad fill gives one failure instead of thousands.
  int wrong = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) {
      auto i = static_cast<size_t>(y * 640 + x);
      wrong += dot(x, y) != (reached[i] ? 13 : before[i]);
    }
  EXPECT_EQ(wrong, 0);
  // Makes sure the start dot is not shut in a tiny pocket, where the comparison would prove
  // little.
  EXPECT_GT(count_colour(13), 1000);
}

TEST_F(GraphicsTest, TilePaintRepeatsItsTileOverTheArea) {
  // Two tile rows: colour 1 on the left four dots of every eight, then
  // colour 10 (planes 1 and 3) on the right four.
  const uint8_t tile[] = {0xF0, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0F};
  lio_line(100, 100, 200, 150, kBorder, kBox);
  lio_line(140, 110, 160, 130, kBorder, kBox);  // an island stays as it is
  lio_paint_tile(110, 110, sizeof tile, tile, kBorder);
  // The tile is tied to screen coordinates, not to the box or the start dot: y % 2 picks the tile
  // row and x & 7 the bit. At (104, 102) that is row 0 and the top bit, so colour 1.
  EXPECT_EQ(dot(104, 102), 1);
  EXPECT_EQ(dot(108, 102), 0);
  EXPECT_EQ(dot(108, 101), 10);
  EXPECT_EQ(dot(112, 101), 0);
  // The rectangle around the box dot by dot, and nothing beyond it.
  int wrong = 0, lit = 0;
  for (int y = 99; y <= 151; ++y)
    for (int x = 99; x <= 201; ++x) {
      bool outside = x < 100 || x > 200 || y < 100 || y > 150;
      bool edge = !outside && (x == 100 || x == 200 || y == 100 || y == 150);
      bool island = x >= 140 && x <= 160 && y >= 110 && y <= 130;
      bool island_edge = island && (x == 140 || x == 160 || y == 110 || y == 130);
      int want = y % 2 == 0 ? ((x & 7) < 4 ? 1 : 0) : ((x & 7) >= 4 ? 10 : 0);
      // The order matters: the inside of the island is cleared first, then both outlines override
      // whatever the tile would give.
      if (outside || (island && !island_edge)) want = 0;
      if (edge || island_edge) want = kBorder;
      wrong += dot(x, y) != want;
      lit += want != 0;
    }
  EXPECT_EQ(wrong, 0);
  // Dots expected to be lit are counted in the loop, so everything else on the screen, also far
  // from the box, must still be 0.
  EXPECT_EQ(count_colour(0), 640 * 400 - lit);
}

// A tile row takes four bytes, one per plane, so three bytes hold none. The second call has the
// length but no data. The 40 border dots are the outline of an 11 x 11 box.
TEST_F(GraphicsTest, TilePaintWithoutAWholeTileRowDoesNothing) {
  const uint8_t tile[] = {0xFF, 0xFF, 0xFF};
  lio_line(10, 10, 20, 20, kBorder, kBox);
  lio_paint_tile(15, 15, sizeof tile, tile, kBorder);
  lio_paint_tile(15, 15, 4, nullptr, kBorder);
  EXPECT_EQ(count_colour(kBorder), 40);
  EXPECT_EQ(count_colour(0), 640 * 400 - 40);
}

TEST(GraphicsEightColours, PaintStopsAtLinesOfAColourWithoutIntensity) {
  pc98::reset_machine();
  pc98::machine().graphics.has_intensity_plane = false;
  ASSERT_EQ(graphics_init(1), 1);
  lio_line(10, 10, 60, 60, kBorder, kBox);  // kept as colour 7
  // Without the intensity bit, 15 becomes 7 and 10 becomes 2. The border argument has to be
  // reduced in the same way, or the paint would not recognise the walls.
  lio_paint(30, 30, 10, kBorder);
  EXPECT_EQ(pc98::machine().graphics.dot(30, 30), 2);
  EXPECT_EQ(pc98::machine().graphics.dot(5, 5), 0);
  EXPECT_EQ(pc98::machine().graphics.dot(10, 30), 7);
  graphics_term();
}

}  // namespace

/*
 * Draws lines, boxes and single dots, sets views and palettes, and reads the result back from the
 * machine's screen. The table-driven suites run one check over many shapes or colours. Some calls
 * leave state behind that later drawing obeys, such as the foreground colour from lio_color1 and
 * the clipping area from lio_view, so the order of calls within a test matters. The fixture resets
 * the machine and starts the graphics again for each test.
 */
#include <algorithm>
#include <cstdlib>

#include "graphics_fixture.h"

namespace {

struct LineCase {
  int x1, y1, x2, y2;
};

class LineEnds : public GraphicsTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineEnds, DrawsBothEndPointsAndOneDotPerStep) {
  const LineCase& c = GetParam();
  lio_line(c.x1, c.y1, c.x2, c.y2, 5, kLine);
  EXPECT_EQ(dot(c.x1, c.y1), 5);
  EXPECT_EQ(dot(c.x2, c.y2), 5);
  // One-dot-wide: exactly one dot per step along the longer axis.
  int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
  // Counts over the whole screen, so a stray dot far from the line fails too. From (290, 15) to
  // (323, 23) the longer axis spans 33, which makes 34 dots; a single point makes 1.
  int count = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 640; ++x) count += dot(x, y) == 5;
  EXPECT_EQ(count, steps);
}

// The cases take in a single dot, full-width rows in both directions, a vertical, shallow slopes
// both ways, a steep slope (63 across, 260 down) and an exact diagonal going up.
INSTANTIATE_TEST_SUITE_P(Lines, LineEnds,
                         ::testing::Values(LineCase{10, 10, 10, 10}, LineCase{0, 0, 639, 0},
                                           LineCase{639, 399, 0, 399}, LineCase{5, 3, 5, 300},
                                           LineCase{290, 15, 323, 23}, LineCase{323, 378, 290, 370},
                                           LineCase{100, 100, 37, 360}, LineCase{7, 9, 14, 2}),
                         [](const auto& info) {
                           const LineCase& c = info.param;
                           return "from" + std::to_string(c.x1) + "_" + std::to_string(c.y1) + "_to" +
                                  std::to_string(c.x2) + "_" + std::to_string(c.y2);
                         });

TEST_F(GraphicsTest, LineOffScreenIsClippedNotWrapped) {
  lio_line(-20, 5, 20, 5, 3, kLine);
  EXPECT_EQ(dot(0, 5), 3);
  EXPECT_EQ(dot(20, 5), 3);
  // In a linear screen layout, x = -1 on row 5 is the same place as x = 639 on row 4, so a wrapped
  // line would show there.
  EXPECT_EQ(dot(639, 4), 0);
  EXPECT_EQ(dot(639, 5), 0);
}

TEST_F(GraphicsTest, BoxOutlineLeavesInsideAlone) {
  // The corners are given bottom right first, so the box has to sort them into x 10 to 30 and y 20
  // to 40.
  lio_line(30, 40, 10, 20, 7, kBox);
  for (int x = 10; x <= 30; ++x) {
    EXPECT_EQ(dot(x, 20), 7);
    EXPECT_EQ(dot(x, 40), 7);
  }
  for (int y = 20; y <= 40; ++y) {
    EXPECT_EQ(dot(10, y), 7);
    EXPECT_EQ(dot(30, y), 7);
  }
  EXPECT_EQ(dot(11, 21), 0);
  EXPECT_EQ(dot(20, 30), 0);
  EXPECT_EQ(dot(9, 20), 0);
  EXPECT_EQ(dot(31, 40), 0);
}

struct FilledCase {
  int style_switch, second, edge, inside;
};

class FilledBox : public GraphicsTest, public ::testing::WithParamInterface<FilledCase> {};

// The first colour draws the edge; with style switch 1 the second colour
// byte fills the inside, otherwise the first colour fills it all.
TEST_P(FilledBox, EdgeAndInsideColours) {
  const FilledCase& c = GetParam();
  // A background of 1 tells an inside filled with black from one that was never filled.
  fill_screen(1);
  lio_line(355, 40, 580, 355, 6, kFilledBox, c.style_switch, c.second);
  for (int x : {355, 400, 580}) {
    EXPECT_EQ(dot(x, 40), c.edge);
    EXPECT_EQ(dot(x, 355), c.edge);
  }
  for (int y : {41, 200, 354}) {
    EXPECT_EQ(dot(355, y), c.edge);
    EXPECT_EQ(dot(580, y), c.edge);
  }
  // Two of the points sit diagonally next to opposite corners, so an inside fill that is one dot
  // short fails.
  for (auto [x, y] : {std::pair{356, 41}, {468, 200}, {579, 354}}) EXPECT_EQ(dot(x, y), c.inside);
  EXPECT_EQ(dot(354, 200), 1);
  EXPECT_EQ(dot(581, 200), 1);
  EXPECT_EQ(dot(468, 39), 1);
  EXPECT_EQ(dot(468, 356), 1);
}

// The first and third cases differ only in the switch: a second colour of 0 means a black inside
// when it is 1 and is ignored when it is 0.
INSTANTIATE_TEST_SUITE_P(Boxes, FilledBox,
                         ::testing::Values(FilledCase{1, 0, 6, 0},    // panel: yellow edge, black
                                           FilledCase{1, 6, 6, 6},    // same colour twice: solid
                                           FilledCase{0, 0, 6, 6},    // no second colour
                                           FilledCase{1, 0x0C, 6, 12}),
                         [](const auto& info) {
                           return "switch" + std::to_string(info.param.style_switch) + "_second" +
                                  std::to_string(info.param.second);
                         });

// With columns 10 and 11 both edges, the inside would run from 11 to 10 and is empty. The second
// colour must not appear at all.
TEST_F(GraphicsTest, ThinFilledBoxIsAllEdge) {
  lio_line(10, 10, 11, 30, 6, kFilledBox, 1, 0);
  for (int y = 10; y <= 30; ++y) {
    EXPECT_EQ(dot(10, y), 6);
    EXPECT_EQ(dot(11, y), 6);
  }
}

TEST_F(GraphicsTest, StyledLineFollowsItsPattern) {
  // The pattern is used from its top bit, four dots on and four off, and repeats after 16 dots: x
  // = 4 to 7 stay 0 and x = 16 is lit again.
  lio_line(0, 0, 31, 0, 7, kLine, 1, 0xF0F0);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(dot(x, 0), (x / 4) % 2 == 0 ? 7 : 0) << x;
}

TEST_F(GraphicsTest, PsetAndPointAgree) {
  for (int c = 0; c < 16; ++c) lio_pset(100 + c, 50, c);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(lio_point(100 + c, 50), c);
  // Off the screen the answer is -1, which cannot be mistaken for colour 0.
  EXPECT_EQ(lio_point(640, 0), -1);
  EXPECT_EQ(lio_point(0, -1), -1);
}

TEST_F(GraphicsTest, ColourFFDrawsInTheForegroundColour) {
  // The third argument is the foreground colour, which a drawing colour of 0xFF stands for.
  lio_color1(0, 0, 5, 2);
  lio_pset(1, 1, 0xFF);
  lio_line(0, 3, 9, 3, 0xFF, kLine);
  lio_color1(0xFF, 0xFF, 0xFF, 2);  // keeps it
  lio_pset(2, 1, 0xFF);
  EXPECT_EQ(dot(1, 1), 5);
  EXPECT_EQ(dot(9, 3), 5);
  EXPECT_EQ(dot(2, 1), 5);
}

TEST_F(GraphicsTest, ClsClearsEverything) {
  fill_screen(13);
  lio_cls();
  // Looks at the raw plane bytes instead of dots. Colour 13 had set planes 0, 2 and 3.
  for (const auto& plane : screen().planes)
    EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(GraphicsTest, ViewClipsDrawingUntilScreenIsSetAgain) {
  // The corners belong to the view. With 0xFF for fill and border neither is drawn, so x = 99,
  // where a border would run, stays 0.
  lio_view(100, 100, 199, 199, 0xFF, 0xFF);
  lio_line(0, 150, 639, 150, 7, kLine);
  EXPECT_EQ(dot(99, 150), 0);
  EXPECT_EQ(dot(100, 150), 7);
  EXPECT_EQ(dot(199, 150), 7);
  EXPECT_EQ(dot(200, 150), 0);
  // Setting the screen puts the clipping area back to the full 640 dots of width.
  lio_screen(3, 0, 0, 1);
  lio_line(0, 160, 639, 160, 7, kLine);
  EXPECT_EQ(dot(0, 160), 7);
  EXPECT_EQ(dot(639, 160), 7);
}

TEST_F(GraphicsTest, ViewFillsItsAreaAndDrawsItsBorderAround) {
  // The border runs one dot outside the view, from (9, 19) to (31, 41), so (8, 30) lies beyond it.
  lio_view(10, 20, 30, 40, 4, 7);
  EXPECT_EQ(dot(10, 20), 4);
  EXPECT_EQ(dot(30, 40), 4);
  EXPECT_EQ(dot(9, 19), 7);
  EXPECT_EQ(dot(31, 41), 7);
  EXPECT_EQ(dot(20, 41), 7);
  EXPECT_EQ(dot(8, 30), 0);
  // No dot has the border colour 9, so the view alone stops the paint.
  lio_paint(20, 30, 6, 9);  // the paint stays in the view too
  EXPECT_EQ(dot(10, 20), 6);
  EXPECT_EQ(dot(9, 30), 7);
  // The dot itself is 7, but lio_point answers -1 for positions outside the view.
  EXPECT_EQ(lio_point(9, 30), -1);
}

TEST_F(GraphicsTest, ColourTwoChangesTheEntryAtOnce) {
  lio_pset(3, 3, 9);
  lio_color2(9, 0x123);
  EXPECT_EQ(screen().palette[9], 0x123);
  EXPECT_EQ(dot(3, 3), 9);
  // If the number were cut to four bits, 16 would become 0 and turn entry 0 white.
  lio_color2(16, 0xFFF);  // no such entry
  EXPECT_EQ(screen().palette[0], 0x000);
}

TEST_F(GraphicsTest, PaletteTables) {
  // Loading the other table first proves that table 0 really replaces what was there.
  load_palette_table(1);
  EXPECT_EQ(screen().palette[1], 0x00A);
  EXPECT_EQ(screen().palette[15], 0xFFF);
  load_palette_table(0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(screen().palette[static_cast<size_t>(i)], lio_palette_tables[0][i]);
  EXPECT_EQ(screen().palette[8], 0x777);
  EXPECT_EQ(screen().palette[10], 0x0A0);
}

}  // namespace

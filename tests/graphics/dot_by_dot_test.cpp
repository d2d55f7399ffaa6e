// The paint and put routines work a plane byte or word at a time; here they
// are held against plain dot-by-dot versions on random scenes: scattered
// and drawn borders, every border and paint colour, tiles, view ports up to
// the screen edges, seeds outside the view, 8- and 16-colour machines.
#include <cstdint>
#include <queue>
#include <vector>

#include "graphics_fixture.h"

namespace {

struct Random {
  uint32_t state;
  // Steps a linear congruential generator and drops its low eight bits, which repeat with short
  // periods. n must be above zero; the result is 0 to n - 1. Fixed seeds replay the same scenes on
  // each run, so adding or moving a draw changes the ones that follow.
  int below(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
  }
};

struct View {
  int x1 = 0, y1 = 0, x2 = 639, y2 = 399;
  bool has(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

View random_view(Random& r) {
  View v;
  if (r.below(3) == 0) return v;  // the whole screen
  v.x1 = r.below(3) == 0 ? 0 : r.below(640);
  // The room left to the right of x1 bounds the draw: x1 = 600 gives 600 to 639. A view can be one
  // dot wide but never empty.
  v.x2 = r.below(3) == 0 ? 639 : v.x1 + r.below(640 - v.x1);
  v.y1 = r.below(3) == 0 ? 0 : r.below(400);
  v.y2 = r.below(3) == 0 ? 399 : v.y1 + r.below(400 - v.y1);
  return v;
}

// Walls of the border colour among dots of other colours: scattered dots in
// a band, or lines and boxes with gaps.
void draw_scene(Random& r, int border) {
  if (r.below(2) == 0) {
    int density = 5 + r.below(40);
    int top = r.below(400), bottom = top + r.below(400 - top);
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < 640; ++x) {
        int roll = r.below(100);
        if (roll < density)
          lio_pset(x, y, border);
        else if (roll < density + 5)
          lio_pset(x, y, r.below(16));
      }
  } else {
    for (int i = 0, n = 5 + r.below(60); i < n; ++i) {
      // Ends run from -30 to 669 across and -30 to 429 down, so some lines leave the screen. About
      // one in four takes a random colour, and where it crosses earlier walls it can open gaps in
      // them.
      int x1 = r.below(700) - 30, y1 = r.below(460) - 30;
      int x2 = r.below(700) - 30, y2 = r.below(460) - 30;
      int colour = r.below(4) == 0 ? r.below(16) : border;
      lio_line(x1, y1, x2, y2, colour, r.below(2) == 0 ? kLine : kBox);
    }
  }
}

// Dot by dot: every dot reached from the seed through dots not of the
// (kept) border colour, inside the view, four neighbours a step.
std::vector<std::pair<int, int>> reference_area(const pc98::GraphicScreen& g, const View& v,
                                                int x, int y, int border) {
  std::vector<std::pair<int, int>> area;
  // Without the intensity plane a dot has only three bits, so border 12 stops the fill at colour
  // 4.
  int stop = g.has_intensity_plane ? (border & 15) : (border & 7);
  auto open = [&](int px, int py) { return v.has(px, py) && g.dot(px, py) != stop; };
  if (!open(x, y)) return area;
  std::vector<uint8_t> seen(640 * 400);
  std::queue<std::pair<int, int>> todo;
  todo.push({x, y});
  // Marked when queued, not when taken out, so a dot with several open neighbours enters the area
  // once.
  seen[static_cast<size_t>(y * 640 + x)] = 1;
  while (!todo.empty()) {
    auto [px, py] = todo.front();
    todo.pop();
    area.push_back({px, py});
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      int nx = px + dx, ny = py + dy;
      // open comes first: it rejects dots outside the view before nx and ny index seen.
      if (!open(nx, ny) || seen[static_cast<size_t>(ny * 640 + nx)]) continue;
      seen[static_cast<size_t>(ny * 640 + nx)] = 1;
      todo.push({nx, ny});
    }
  }
  return area;
}

// A seed inside the view most of the time, else anywhere, off screen too.
std::pair<int, int> random_seed(Random& r, const View& v) {
  if (r.below(8) == 0) return {r.below(800) - 80, r.below(560) - 80};
  return {v.x1 + r.below(v.x2 - v.x1 + 1), v.y1 + r.below(v.y2 - v.y1 + 1)};
}

void start_machine(bool intensity) {
  pc98::reset_machine();
  pc98::machine().graphics.has_intensity_plane = intensity;
  ASSERT_EQ(graphics_init(1), 1);
}

TEST(DotByDot, PaintAndTilePaintFillExactlyTheReferenceArea) {
  Random r{2024};
  for (int round = 0; round < 48; ++round) {
    SCOPED_TRACE(round);
    start_machine(round % 6 != 5);
    auto& g = pc98::machine().graphics;
    int border = r.below(16);
    if (r.below(4) == 0) lio_line(0, 0, 639, 399, r.below(16), kFilledBox);
    draw_scene(r, border);
    View v = random_view(r);
    lio_view(v.x1, v.y1, v.x2, v.y2, 0xFF, 0xFF);
    auto [x, y] = random_seed(r, v);

    // The screen as it was before painting; the reference paints into this copy, the routine into
    // g. reference_area returns its whole list before the first set_dot, so dots already painted
    // cannot stop the search.
    pc98::GraphicScreen want = g;
    bool tiled = round % 3 == 2;
    std::vector<uint8_t> tile(static_cast<size_t>(4 * (1 + r.below(12))));
    for (auto& b : tile) b = static_cast<uint8_t>(r.below(256));
    int colour = r.below(16);
    int rows = static_cast<int>(tile.size()) / 4;
    for (auto [px, py] : reference_area(want, v, x, y, border)) {
      if (!tiled) {
        want.set_dot(px, py, colour);
        continue;
      }
      // The tile is fixed to the screen, not to the seed or the view: py picks a row of four
      // bytes, one a plane, and px picks the bit. With 12 rows, dot 10,30 reads row 6, bytes 24 to
      // 27, under mask 0x20.
      const uint8_t* t = tile.data() + 4 * (py % rows);
      int c = 0;
      for (int p = 0; p < 4; ++p)
        if (t[p] & (0x80 >> (px & 7))) c |= 1 << p;
      want.set_dot(px, py, c);
    }

    if (tiled)
      lio_paint_tile(x, y, static_cast<int>(tile.size()), tile.data(), border);
    else
      lio_paint(x, y, colour, border);
    EXPECT_TRUE(g.planes == want.planes) << "seed " << x << "," << y << " view " << v.x1
                                         << "," << v.y1 << "-" << v.x2 << "," << v.y2;
    graphics_term();
  }
}

TEST(DotByDot, PutLeavesEveryDotAsTheReferenceDoes) {
  Random r{77};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    start_machine(round % 5 != 4);
    auto& g = pc98::machine().graphics;
    for (auto& plane : g.planes)
      for (auto& b : plane) b = static_cast<uint8_t>(r.below(256));
    if (!g.has_intensity_plane) g.planes[3].fill(0);
    View v = random_view(r);
    lio_view(v.x1, v.y1, v.x2, v.y2, 0xFF, 0xFF);

    // One time in five a side is 0 to 2, so empty images come up too: they are a header alone and
    // must change nothing. Both sides stay below 256, so the high bytes of the header can stay
    // zero.
    int width = r.below(5) == 0 ? r.below(3) : 1 + r.below(90);
    int height = r.below(5) == 0 ? r.below(3) : 1 + r.below(40);
    int row_bytes = (width + 7) / 8;
    std::vector<uint8_t> image(static_cast<size_t>(4 + 4 * row_bytes * height));
    image[0] = static_cast<uint8_t>(width);
    image[2] = static_cast<uint8_t>(height);
    for (size_t i = 4; i < image.size(); ++i) image[i] = static_cast<uint8_t>(r.below(256));
    int x = r.below(4) == 0 ? r.below(760) - 100 : r.below(640);
    int y = r.below(4) == 0 ? r.below(520) - 100 : r.below(400);
    int mode = r.below(6), colour_switch = r.below(2);
    int foreground = r.below(16), background = r.below(16);

    pc98::GraphicScreen want = g;
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col) {
        if (!v.has(x + col, y + row)) continue;
        // Each row holds its four planes one after another, row_bytes each. With width 12, row 3
        // starts at 4 + 4 * 2 * 3 = 28, and column 9 of plane 2 is bit 0x40 of byte 33.
        const uint8_t* in = image.data() + 4 + 4 * row_bytes * row;
        int c = 0;
        for (int p = 0; p < 4; ++p)
          if (in[p * row_bytes + col / 8] & (0x80 >> (col & 7))) c |= 1 << p;
        // The switch comes before the mode: a dot with any plane set becomes the foreground, an
        // empty one the background, and the mode then combines that colour with the dot under it.
        if (colour_switch == 1) c = c ? foreground : background;
        int under = want.dot(x + col, y + row);
        int put = mode == 0   ? c
                  : mode == 1 ? ~c & 15
                  : mode == 2 ? under | c
                  : mode == 3 ? under & c
                  : mode == 4 ? under ^ c
                              : under;
        want.set_dot(x + col, y + row, put);
      }

    lio_put(x, y, image.data(), static_cast<int>(image.size()), mode, colour_switch, foreground,
            background);
    EXPECT_TRUE(g.planes == want.planes)
        << width << "x" << height << " at " << x << "," << y << " mode " << mode;
    graphics_term();
  }
}

}  // namespace

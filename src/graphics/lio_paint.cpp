// Painting an area bounded by a border colour: a scanline fill with its own
// stack of seeds, so no shape can run it out of call stack.
#include <cstdint>
#include <vector>

#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

namespace {

using pc98::kGraphicHeight;
using pc98::kGraphicWidth;

struct Seed {
  int16_t x, y;
};

// One bit per dot, as the planes hold them: set where painting must stop
// (border colour, outside the view port, already painted).
class PaintArea {
 public:
  explicit PaintArea(int border) : stop_(static_cast<size_t>(pc98::kPlaneBytes)) {
    const auto& g = pc98::machine().graphics;
    border = lio_kept_colour(border);
    for (size_t i = 0; i < stop_.size(); ++i) {
      uint8_t same = 0xFF;
      for (size_t p = 0; p < 4; ++p)
        same &= (border >> p) & 1 ? g.planes[p][i] : static_cast<uint8_t>(~g.planes[p][i]);
      stop_[i] = same;
    }
    const LioState& v = lio_state;
    for (int y = 0; y < kGraphicHeight; ++y) {
      if (y < v.view_y1 || y > v.view_y2) {
        mark(0, kGraphicWidth - 1, y);
        continue;
      }
      if (v.view_x1 > 0) mark(0, v.view_x1 - 1, y);
      if (v.view_x2 < kGraphicWidth - 1) mark(v.view_x2 + 1, kGraphicWidth - 1, y);
    }
  }

  bool open(int x, int y) const {
    if (x < 0 || y < 0 || x >= kGraphicWidth || y >= kGraphicHeight) return false;
    return !(stop_[static_cast<size_t>(y * pc98::kPlaneStride + x / 8)] & (0x80 >> (x & 7)));
  }

  void mark(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x)
      stop_[static_cast<size_t>(y * pc98::kPlaneStride + x / 8)] |=
          static_cast<uint8_t>(0x80 >> (x & 7));
  }

 private:
  std::vector<uint8_t> stop_;
};

// Fills the area around (x, y) bounded by the border colour, one span at a
// time through `span` (x1, x2, y).
template <class Span>
void flood(int x, int y, int border_colour, Span span) {
  x = static_cast<int16_t>(x);
  y = static_cast<int16_t>(y);
  PaintArea area(border_colour);
  if (!area.open(x, y)) return;

  std::vector<Seed> seeds;
  seeds.reserve(256);
  seeds.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
  while (!seeds.empty()) {
    Seed s = seeds.back();
    seeds.pop_back();
    if (!area.open(s.x, s.y)) continue;
    int left = s.x, right = s.x;
    while (area.open(left - 1, s.y)) --left;
    while (area.open(right + 1, s.y)) ++right;
    area.mark(left, right, s.y);
    span(left, right, s.y);

    // One seed for every open run next to the span, above and below.
    for (int ny : {s.y - 1, s.y + 1}) {
      bool in_run = false;
      for (int nx = left; nx <= right; ++nx) {
        bool o = area.open(nx, ny);
        if (o && !in_run) seeds.push_back({static_cast<int16_t>(nx), static_cast<int16_t>(ny)});
        in_run = o;
      }
    }
  }
}

}  // namespace

void lio_paint(int x, int y, int paint_colour, int border_colour) {
  flood(x, y, border_colour, [&](int x1, int x2, int row) { lio_span(x1, x2, row, paint_colour); });
}

void lio_paint_tile(int x, int y, int tile_length, const uint8_t* tile, int border_colour) {
  int rows = (tile_length & 0xFF) / 4;
  if (!tile || rows == 0) return;
  flood(x, y, border_colour, [&](int x1, int x2, int row) {
    const uint8_t* t = tile + 4 * (row % rows);
    for (int dx = x1; dx <= x2; ++dx) {
      auto bit = static_cast<uint8_t>(0x80 >> (dx & 7));
      int c = 0;
      for (int p = 0; p < 4; ++p)
        if (t[p] & bit) c |= 1 << p;
      lio_plot(dx, row, c);
    }
  });
}

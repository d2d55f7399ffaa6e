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

class PaintArea {
 public:
  explicit PaintArea(int border)
      : g_(pc98::machine().graphics),
        border_(lio_kept_colour(border)),
        done_(static_cast<size_t>(kGraphicWidth * kGraphicHeight / 64)) {}

  // Inside the view, not the border and not painted yet.
  bool open(int x, int y) const {
    if (!lio_in_view(x, y)) return false;
    size_t i = static_cast<size_t>(y * kGraphicWidth + x);
    if ((done_[i / 64] >> (i % 64)) & 1) return false;
    return g_.dot(x, y) != border_;
  }

  void mark(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) {
      size_t i = static_cast<size_t>(y * kGraphicWidth + x);
      done_[i / 64] |= uint64_t{1} << (i % 64);
    }
  }

 private:
  const pc98::GraphicScreen& g_;
  int border_;
  std::vector<uint64_t> done_;  // dots already painted (the paint colour may be anything)
};

}  // namespace

void lio_paint(int x, int y, int paint_colour, int border_colour) {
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
    lio_span(left, right, s.y, paint_colour);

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

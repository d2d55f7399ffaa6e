// Painting an area bounded by a border colour: a scanline fill with its own
// stack of seeds, so no shape can run it out of call stack. The stop dots are
// kept as 64-dot words, so spans are found and marked a word at a time.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

namespace {

using pc98::kGraphicHeight;
using pc98::kGraphicWidth;
using pc98::kPlaneStride;

constexpr int kRowWords = kGraphicWidth / 64;
static_assert(kRowWords * 64 == kGraphicWidth && kRowWords * 8 == kPlaneStride);

struct Seed {
  int16_t x, y;
};

// Bit of dot x within its word.
uint64_t dot_bit(int x) { return uint64_t{1} << (63 - (x & 63)); }

// Dots a..b (0-63) of a word.
uint64_t dots_between(int a, int b) { return (~uint64_t{0} >> a) & (~uint64_t{0} << (63 - b)); }

// One bit per dot, the leftmost of a word in its top bit: set where painting
// must stop (border colour, outside the view port, already painted).
class PaintArea {
 public:
  explicit PaintArea(int border) : stop_(static_cast<size_t>(kGraphicHeight * kRowWords)) {
    const auto& g = pc98::machine().graphics;
    border = lio_kept_colour(border);
    // A dot stops the paint where every plane matches the border colour;
    // the words are compared as loaded and put in dot order afterwards.
    uint64_t flip[4];
    for (size_t p = 0; p < 4; ++p) flip[p] = (border >> p) & 1 ? 0 : ~uint64_t{0};
    uint64_t* out = stop_.data();
    for (size_t i = 0; i < static_cast<size_t>(kGraphicHeight * kRowWords); ++i) {
      uint64_t same = ~uint64_t{0};
      for (size_t p = 0; p < 4; ++p) {
        uint64_t d;
        std::memcpy(&d, g.planes[p].data() + 8 * i, sizeof d);
        same &= d ^ flip[p];
      }
      if constexpr (std::endian::native == std::endian::little) same = __builtin_bswap64(same);
      out[i] = same;
    }
    const LioState& v = lio_state;
    for (int y = 0; y < kGraphicHeight; ++y) {
      if (y < v.view_y1 || y > v.view_y2) {
        std::fill_n(row(y), kRowWords, ~uint64_t{0});
        continue;
      }
      if (v.view_x1 > 0) mark(0, v.view_x1 - 1, y);
      if (v.view_x2 < kGraphicWidth - 1) mark(v.view_x2 + 1, kGraphicWidth - 1, y);
    }
  }

  bool open(int x, int y) const {
    if (x < 0 || y < 0 || x >= kGraphicWidth || y >= kGraphicHeight) return false;
    return !(row(y)[x >> 6] & dot_bit(x));
  }

  // The first open dot of the run through the open dot (x, y).
  int run_start(int x, int y) const {
    const uint64_t* words = row(y);
    int w = x >> 6;
    uint64_t m = words[w] & (~uint64_t{0} << (63 - (x & 63)));
    while (m == 0) {
      if (--w < 0) return 0;
      m = words[w];
    }
    return w * 64 + 64 - std::countr_zero(m);
  }

  // The last open dot of the run through the open dot (x, y).
  int run_end(int x, int y) const {
    const uint64_t* words = row(y);
    int w = x >> 6;
    uint64_t m = words[w] & (~uint64_t{0} >> (x & 63));
    while (m == 0) {
      if (++w == kRowWords) return kGraphicWidth - 1;
      m = words[w];
    }
    return w * 64 + std::countl_zero(m) - 1;
  }

  void mark(int x1, int x2, int y) {
    uint64_t* words = row(y);
    for (int w = x1 >> 6; w <= x2 >> 6; ++w) {
      int a = w == x1 >> 6 ? x1 & 63 : 0;
      int b = w == x2 >> 6 ? x2 & 63 : 63;
      words[w] |= dots_between(a, b);
    }
  }

  // Calls `seed` (x) for the first dot of every open run of row y that
  // meets x1..x2, left to right.
  template <class Found>
  void each_run(int x1, int x2, int y, Found seed) const {
    if (y < 0 || y >= kGraphicHeight) return;
    const uint64_t* words = row(y);
    // Dot x1 starts a run of its own when open, whatever lies left of it.
    uint64_t before = 0;
    for (int w = x1 >> 6; w <= x2 >> 6; ++w) {
      int a = w == x1 >> 6 ? x1 & 63 : 0;
      int b = w == x2 >> 6 ? x2 & 63 : 63;
      uint64_t o = ~words[w] & dots_between(a, b);
      uint64_t starts = o & ~((o >> 1) | before);
      before = o << 63;
      while (starts) {
        int i = std::countl_zero(starts);
        seed(w * 64 + i);
        starts &= ~(uint64_t{1} << (63 - i));
      }
    }
  }

 private:
  uint64_t* row(int y) { return stop_.data() + y * kRowWords; }
  const uint64_t* row(int y) const { return stop_.data() + y * kRowWords; }
  std::vector<uint64_t> stop_;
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
    int left = area.run_start(s.x, s.y), right = area.run_end(s.x, s.y);
    area.mark(left, right, s.y);
    span(left, right, s.y);

    // One seed for every open run next to the span, above and below.
    for (int ny : {s.y - 1, s.y + 1}) {
      area.each_run(left, right, ny, [&](int nx) {
        seeds.push_back({static_cast<int16_t>(nx), static_cast<int16_t>(ny)});
      });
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
  auto& g = pc98::machine().graphics;
  flood(x, y, border_colour, [&](int x1, int x2, int row) {
    // The tile repeats every 8 dots from the screen's left edge, so its
    // bytes line up with the plane bytes.
    const uint8_t* t = tile + 4 * (row % rows);
    int first = x1 >> 3, last = x2 >> 3;
    auto head = static_cast<uint8_t>(0xFF >> (x1 & 7));
    auto tail = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
    if (first == last) head = tail = static_cast<uint8_t>(head & tail);
    for (size_t p = 0; p < 4; ++p) {
      uint8_t bits = p == static_cast<size_t>(pc98::Plane::Intensity) && !g.has_intensity_plane
                         ? uint8_t{0}
                         : t[p];
      uint8_t* line = g.planes[p].data() + row * kPlaneStride;
      auto put = [&](int i, uint8_t mask) {
        line[i] = static_cast<uint8_t>((line[i] & ~mask) | (bits & mask));
      };
      put(first, head);
      if (last > first) {
        std::memset(line + first + 1, bits, static_cast<size_t>(last - first - 1));
        put(last, tail);
      }
    }
  });
}

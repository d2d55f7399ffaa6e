#include "frontend/window/sharp_bilinear.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

// a and b mixed, b by w/256, rounded; red and blue side by side in one
// product.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t v = 256 - w;
  const uint32_t rb = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
  const uint32_t g = ((a & 0x00FF00u) * v + (b & 0x00FF00u) * w + 0x008000u) >> 8;
  return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// The same for two pixels side by side, one weight.
inline uint64_t mix2(uint64_t a, uint64_t b, uint64_t w) {
  constexpr uint64_t m = 0x00FF00FF00FF00FFull, half = 0x0080008000800080ull;
  const uint64_t v = 256 - w;
  const uint64_t lo = (((a & m) * v + (b & m) * w + half) >> 8) & m;
  const uint64_t hi = (((a >> 8) & m) * v + ((b >> 8) & m) * w + half) & ~m;
  return lo | hi;
}

}  // namespace

SharpBilinear::SharpBilinear(int width, int height)
    : columns_(taps(render::kFrameWidth, width)),
      rows_(taps(render::kFrameHeight, height)),
      whole_across_(std::all_of(columns_.begin(), columns_.end(),
                                [](const Tap& t) { return t.weight == 0; })) {}

std::vector<SharpBilinear::Tap> SharpBilinear::taps(int dots, int pixels) {
  // The block picture is the smallest whole multiple at least as large as
  // the final one: the step down from it blends at most one pixel where two
  // dots meet. (The largest multiple below would be, for the 1.92 times
  // picture of a 1366x768 screen, the dots themselves: a plain bilinear
  // blur, every stroke of the text two pixels of grey.)
  const int64_t k = std::max<int64_t>(1, (pixels + dots - 1) / dots);
  const int64_t blocks = dots * k;
  std::vector<Tap> out(static_cast<size_t>(std::max(0, pixels)));
  for (int64_t p = 0; p < pixels; ++p) {
    // The pixel's centre in block pixels, less half of one:
    // ((2p + 1) * blocks / pixels - 1) / 2.
    const int64_t num = (2 * p + 1) * blocks - pixels, den = 2 * int64_t{pixels};
    int64_t i = 0, w = 0;
    if (num > 0) {
      i = num / den;
      w = (num % den * 256 + den / 2) / den;
    }
    const int64_t j = std::min(i + 1, blocks - 1);
    i = std::min(i, blocks - 1);
    Tap& t = out[static_cast<size_t>(p)];
    t.first = static_cast<int>(i / k);
    t.second = static_cast<int>(j / k);
    t.weight = t.first == t.second ? 0 : static_cast<uint32_t>(w);
  }
  return out;
}

PixelBox SharpBilinear::reach(PixelBox dots) const {
  // Both dots of a tap only grow from one pixel to the next.
  auto span = [](const std::vector<Tap>& t, int d0, int d1) {
    auto from =
        std::partition_point(t.begin(), t.end(), [&](const Tap& a) { return a.second < d0; });
    auto to = std::partition_point(from, t.end(), [&](const Tap& a) { return a.first < d1; });
    return std::pair{static_cast<int>(from - t.begin()), static_cast<int>(to - t.begin())};
  };
  if (dots.x0 >= dots.x1 || dots.y0 >= dots.y1) return {};
  const auto [x0, x1] = span(columns_, dots.x0, dots.x1);
  const auto [y0, y1] = span(rows_, dots.y0, dots.y1);
  return {x0, y0, x1, y1};
}

void SharpBilinear::draw(const render::Frame& frame, PixelBox box, uint32_t* out,
                         std::ptrdiff_t stride) const {
  const int width = box.x1 - box.x0;
  if (width <= 0) return;
  // A row of dots across, then two such rows mixed down: each row of dots
  // is taken across once, however many rows of pixels it takes part in.
  const auto w = static_cast<size_t>(width);
  std::vector<uint32_t> lines(2 * w);
  int held[2] = {-1, -1};
  const Tap* cols = columns_.data() + box.x0;
  auto across = [&](int dot_row, int other) -> const uint32_t* {
    for (int i : {0, 1})
      if (held[i] == dot_row) return lines.data() + static_cast<size_t>(i) * w;
    const int i = held[0] == other ? 1 : 0;
    held[i] = dot_row;
    const uint32_t* dots =
        frame.pixels.data() + static_cast<ptrdiff_t>(dot_row) * render::kFrameWidth;
    uint32_t* line = lines.data() + static_cast<size_t>(i) * w;
    if (whole_across_) {
      for (size_t x = 0; x < w; ++x) line[x] = dots[cols[x].first];
    } else {
      for (size_t x = 0; x < w; ++x)
        line[x] = mix(dots[cols[x].first], dots[cols[x].second], cols[x].weight);
    }
    return line;
  };
  for (int y = box.y0; y < box.y1; ++y, out += stride) {
    const Tap& r = rows_[static_cast<size_t>(y)];
    const uint32_t* a = across(r.first, r.second);
    if (r.weight == 0) {
      std::copy(a, a + w, out);
      continue;
    }
    const uint32_t* b = across(r.second, r.first);
    size_t x = 0;
    for (; x + 2 <= w; x += 2) {
      uint64_t p, q;
      std::memcpy(&p, a + x, 8);
      std::memcpy(&q, b + x, 8);
      p = mix2(p, q, r.weight);
      std::memcpy(out + x, &p, 8);
    }
    if (x < w) out[x] = mix(a[x], b[x], r.weight);
  }
}

}  // namespace frontend

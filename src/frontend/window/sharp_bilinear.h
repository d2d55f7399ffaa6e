// The 640x400 frame at any size, "sharp bilinear": every dot becomes a
// block of k x k pixels (k whole, the block picture at least as large as
// the final one), then a bilinear step takes that picture to the final
// size. Dots stay square and text stays crisp: only a pixel where two dots
// meet is blended. At a whole size it is the plain block picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/compositor.h"

namespace frontend {

// A box of pixels or dots: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PixelBox&) const = default;
};

class SharpBilinear {
 public:
  // The picture `width` x `height` pixels large.
  SharpBilinear(int width, int height);
  int width() const { return static_cast<int>(columns_.size()); }
  int height() const { return static_cast<int>(rows_.size()); }

  // The picture's pixels that take part of the frame's `dots`: what has to
  // be drawn again when those dots change.
  PixelBox reach(PixelBox dots) const;

  // Draws the picture's pixels in `box` into `out` (0x00RRGGBB, row after
  // row, `stride` pixels from one row to the next).
  void draw(const render::Frame& frame, PixelBox box, uint32_t* out, std::ptrdiff_t stride) const;

 private:
  // A pixel's two nearest pixels of the block picture, as the dots they
  // belong to, and the weight of the second, out of 256.
  struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int dots, int pixels);

  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  bool whole_across_;  // no column blends: a whole width
};

}  // namespace frontend

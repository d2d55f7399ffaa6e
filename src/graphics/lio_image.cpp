// Images in the buffer format: width word, height word, then per row the
// bytes of planes 0-3, each ceil(width / 8) bytes, most significant bit left.
#include <algorithm>
#include <cstddef>

#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

namespace {

int read_word(const uint8_t* p) { return p[0] | (p[1] << 8); }

void write_word(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

long image_length(int width, int height) {
  return 4 + 4L * ((width + 7) / 8) * height;
}

// Eight dots of one plane as the mode leaves them.
uint8_t put_bits(int mode, uint8_t image, uint8_t under) {
  switch (mode) {
    case 0: return image;                                // set
    case 1: return static_cast<uint8_t>(~image);         // set, inverted
    case 2: return static_cast<uint8_t>(under | image);
    case 3: return static_cast<uint8_t>(under & image);
    case 4: return static_cast<uint8_t>(under ^ image);
    default: return under;
  }
}

// Image columns col..col+7 of one plane row of `bytes` bytes, the first in
// the top bit; columns outside the row read as 0.
uint8_t image_bits(const uint8_t* row, int bytes, int col) {
  int q = col >> 3, s = col & 7;
  int hi = q >= 0 && q < bytes ? row[q] : 0;
  int lo = q + 1 >= 0 && q + 1 < bytes ? row[q + 1] : 0;
  return static_cast<uint8_t>((hi << s) | (lo >> (8 - s)));
}

}  // namespace

void lio_get(int x1, int y1, int x2, int y2, uint8_t* buffer, int length) {
  x1 = static_cast<int16_t>(x1), y1 = static_cast<int16_t>(y1);
  x2 = static_cast<int16_t>(x2), y2 = static_cast<int16_t>(y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int width = x2 - x1 + 1, height = y2 - y1 + 1;
  if (!buffer || width > 0xFFFF || height > 0xFFFF || length < image_length(width, height)) return;

  const auto& g = pc98::machine().graphics;
  int row_bytes = (width + 7) / 8;
  write_word(buffer, width);
  write_word(buffer + 2, height);
  uint8_t* out = buffer + 4;
  for (int y = 0; y < height; ++y) {
    std::fill(out, out + 4 * row_bytes, uint8_t{0});
    for (int x = 0; x < width; ++x) {
      int c = g.dot(x1 + x, y1 + y);
      auto bit = static_cast<uint8_t>(0x80 >> (x & 7));
      for (int p = 0; p < 4; ++p)
        if ((c >> p) & 1) out[p * row_bytes + x / 8] |= bit;
    }
    out += 4 * row_bytes;
  }
}

void lio_put(int x, int y, const uint8_t* buffer, int length, int mode, int colour_switch,
             int foreground, int background) {
  if (!buffer || length < 4) return;
  int width = read_word(buffer), height = read_word(buffer + 2);
  if (length < image_length(width, height)) return;
  x = static_cast<int16_t>(x);
  y = static_cast<int16_t>(y);

  // Only the part inside the view port, eight screen dots at a time.
  const LioState& v = lio_state;
  int x1 = std::max(x, v.view_x1), x2 = std::min(x + width - 1, v.view_x2);
  int row1 = std::max(0, v.view_y1 - y), row2 = std::min(height - 1, v.view_y2 - y);
  if (x1 > x2) return;

  auto& g = pc98::machine().graphics;
  int row_bytes = (width + 7) / 8;
  for (int row = row1; row <= row2; ++row) {
    const uint8_t* in = buffer + 4 + 4L * row_bytes * row;
    size_t at = static_cast<size_t>((y + row) * pc98::kPlaneStride);
    for (int b = x1 >> 3; b <= x2 >> 3; ++b) {
      auto mask = static_cast<uint8_t>((0xFF >> std::max(x1 - 8 * b, 0)) &
                                       (0xFF << std::max(8 * b + 7 - x2, 0)));
      uint8_t image[4];
      for (int p = 0; p < 4; ++p) image[p] = image_bits(in + p * row_bytes, row_bytes, 8 * b - x);
      // With the colour switch the image is a stencil in two colours.
      if (colour_switch == 1) {
        auto lit = static_cast<uint8_t>(image[0] | image[1] | image[2] | image[3]);
        for (int p = 0; p < 4; ++p)
          image[p] = static_cast<uint8_t>(((foreground >> p) & 1 ? lit : 0) |
                                          ((background >> p) & 1 ? ~lit : 0));
      }
      for (size_t p = 0; p < 4; ++p) {
        uint8_t& under = g.planes[p][at + static_cast<size_t>(b)];
        uint8_t put = put_bits(mode, image[p], under);
        // A machine without the intensity plane keeps none of its dots.
        if (p == static_cast<size_t>(pc98::Plane::Intensity) && !g.has_intensity_plane) put = 0;
        under = static_cast<uint8_t>((under & ~mask) | (put & mask));
      }
    }
  }
}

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

int put_colour(int mode, int image, int under) {
  switch (mode) {
    case 0: return image;                 // set
    case 1: return ~image & 15;           // set, inverted
    case 2: return under | image;
    case 3: return under & image;
    case 4: return under ^ image;
    default: return under;
  }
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

  const auto& g = pc98::machine().graphics;
  int row_bytes = (width + 7) / 8;
  const uint8_t* in = buffer + 4;
  for (int row = 0; row < height; ++row, in += 4 * row_bytes) {
    for (int col = 0; col < width; ++col) {
      if (!lio_in_view(x + col, y + row)) continue;
      auto bit = static_cast<uint8_t>(0x80 >> (col & 7));
      int c = 0;
      for (int p = 0; p < 4; ++p)
        if (in[p * row_bytes + col / 8] & bit) c |= 1 << p;
      // With the colour switch the image is a stencil in two colours.
      if (colour_switch == 1) c = (c ? foreground : background) & 15;
      lio_plot(x + col, y + row, put_colour(mode, c, g.dot(x + col, y + row)));
    }
  }
}

#include "render/compositor.h"

#include <algorithm>

#include "render/charrom.h"

namespace render {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kCursorFirstRow = 14;  // the cursor covers dot rows 14-15

// Byte k of bytes[b] is bit 7-k of b: one plane byte as eight dots.
struct Spread {
  uint64_t bytes[256];
  constexpr Spread() : bytes() {
    for (int b = 0; b < 256; ++b)
      for (int k = 0; k < 8; ++k)
        if (b & (0x80 >> k)) bytes[b] |= uint64_t{1} << (8 * k);
  }
};
constexpr Spread kSpread;

// The lit dots of one cell after its attribute and the cursor.
void cell_dots(uint16_t ch, uint16_t attr, bool blink_on, bool cursor, uint8_t rows[kCellHeight]) {
  if (attr & pc98::kAttrShown) {
    cell_glyph(ch, rows);
    if (attr & pc98::kAttrUnderline) rows[kCellHeight - 1] = 0xFF;
    if (attr & pc98::kAttrVLine)
      for (int r = 0; r < kCellHeight; ++r) rows[r] = static_cast<uint8_t>(rows[r] | 0x80);
    if (attr & pc98::kAttrReverse)
      for (int r = 0; r < kCellHeight; ++r) rows[r] = static_cast<uint8_t>(~rows[r]);
    if ((attr & pc98::kAttrBlink) && !blink_on)
      for (int r = 0; r < kCellHeight; ++r) rows[r] = 0;
  } else {
    for (int r = 0; r < kCellHeight; ++r) rows[r] = 0;
  }
  if (cursor)
    for (int r = kCursorFirstRow; r < kCellHeight; ++r) rows[r] = static_cast<uint8_t>(~rows[r]);
}

}  // namespace

uint32_t palette_rgb(uint16_t grb) {
  uint32_t g = (grb >> 8) & 15, r = (grb >> 4) & 15, b = grb & 15;
  return (r * 17) << 16 | (g * 17) << 8 | (b * 17);
}

uint32_t text_rgb(int colour) {
  return ((colour & 2) ? 0xFF0000u : 0u) | ((colour & 4) ? 0x00FF00u : 0u) | ((colour & 1) ? 0x0000FFu : 0u);
}

bool blink_phase(uint64_t monotonic_ms) { return (monotonic_ms / 500) % 2 == 0; }

void compose(const pc98::Machine& m, bool blink_on, Frame& out, int first_row, int rows) {
  out.pixels.resize(static_cast<size_t>(kFrameWidth * kFrameHeight));
  const pc98::GraphicScreen& g = m.graphics;
  uint32_t rgb[16];
  for (int c = 0; c < 16; ++c) rgb[c] = palette_rgb(g.palette[static_cast<size_t>(c)]);
  const uint8_t* blue = g.planes[static_cast<size_t>(pc98::Plane::Blue)].data();
  const uint8_t* red = g.planes[static_cast<size_t>(pc98::Plane::Red)].data();
  const uint8_t* green = g.planes[static_cast<size_t>(pc98::Plane::Green)].data();
  const uint8_t* intensity = g.planes[static_cast<size_t>(pc98::Plane::Intensity)].data();
  const unsigned intensity_mask = g.has_intensity_plane ? 0xFF : 0x00;

  const int text_rows = m.crt.rows();
  const int cursor_cell = m.crt.cursor_shown && (!m.crt.cursor_blinking || blink_on)
                              ? m.crt.cursor_offset / 2
                              : -1;
  // One text row at a time: its cells' dots first, then the 16 dot rows
  // left to right, graphics and text together.
  uint8_t dots[pc98::kTextColumns][kCellHeight];
  uint32_t colour[pc98::kTextColumns];
  const int end_row = std::min(first_row + rows, pc98::kTextRowsMax);
  for (int row = std::max(first_row, 0); row < end_row; ++row) {
    for (int column = 0; column < pc98::kTextColumns; ++column) {
      int i = row * pc98::kTextColumns + column;
      uint16_t attr = m.text.attrs[static_cast<size_t>(i)];
      colour[column] = text_rgb(pc98::attr_colour(attr));
      if (row >= text_rows) {
        for (auto& d : dots[column]) d = 0;
        continue;
      }
      cell_dots(m.text.chars[static_cast<size_t>(i)], attr, blink_on, i == cursor_cell, dots[column]);
    }
    for (int r = 0; r < kCellHeight; ++r) {
      size_t y = static_cast<size_t>(row * kCellHeight + r);
      uint32_t* px = out.pixels.data() + y * kFrameWidth;
      size_t off = y * pc98::kPlaneStride;
      for (int column = 0; column < pc98::kTextColumns; ++column, ++off, px += kCellWidth) {
        // Eight graphic colour numbers at once, one per byte.
        uint64_t c = kSpread.bytes[blue[off]] | kSpread.bytes[red[off]] << 1 |
                     kSpread.bytes[green[off]] << 2 | kSpread.bytes[intensity[off] & intensity_mask] << 3;
        unsigned d = dots[column][r];
        uint32_t fg = colour[column];
        // Without branches (glyph dots defeat prediction), unrolled.
        auto dot = [&](int k) {
          uint32_t lit = 0u - ((d >> (7 - k)) & 1u);
          px[k] = (fg & lit) | (rgb[(c >> (8 * k)) & 15] & ~lit);
        };
        dot(0), dot(1), dot(2), dot(3), dot(4), dot(5), dot(6), dot(7);
      }
    }
  }
}

}  // namespace render

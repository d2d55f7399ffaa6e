#include "render/compositor.h"

#include "render/charrom.h"

namespace render {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kCursorFirstRow = 14;  // the cursor covers dot rows 14-15

void draw_graphics(const pc98::GraphicScreen& g, Frame& out) {
  uint32_t rgb[16];
  for (int c = 0; c < 16; ++c) rgb[c] = palette_rgb(g.palette[static_cast<size_t>(c)]);
  const auto& blue = g.planes[static_cast<size_t>(pc98::Plane::Blue)];
  const auto& red = g.planes[static_cast<size_t>(pc98::Plane::Red)];
  const auto& green = g.planes[static_cast<size_t>(pc98::Plane::Green)];
  const auto& intensity = g.planes[static_cast<size_t>(pc98::Plane::Intensity)];
  const unsigned intensity_mask = g.has_intensity_plane ? 0xFF : 0x00;
  uint32_t* px = out.pixels.data();
  for (size_t off = 0; off < static_cast<size_t>(pc98::kPlaneBytes); ++off) {
    unsigned b = blue[off], r = red[off], gr = green[off], i = intensity[off] & intensity_mask;
    for (int bit = 7; bit >= 0; --bit) {
      unsigned c = ((b >> bit) & 1) | ((r >> bit) & 1) << 1 | ((gr >> bit) & 1) << 2 | ((i >> bit) & 1) << 3;
      *px++ = rgb[c];
    }
  }
}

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

void compose(const pc98::Machine& m, bool blink_on, Frame& out) {
  out.pixels.resize(static_cast<size_t>(kFrameWidth * kFrameHeight));
  draw_graphics(m.graphics, out);

  const int rows = m.crt.rows();
  const int cursor_cell = m.crt.cursor_shown && (!m.crt.cursor_blinking || blink_on)
                              ? m.crt.cursor_offset / 2
                              : -1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < pc98::kTextColumns; ++column) {
      int i = row * pc98::kTextColumns + column;
      uint16_t attr = m.text.attrs[static_cast<size_t>(i)];
      bool cursor = i == cursor_cell;
      if (!(attr & pc98::kAttrShown) && !cursor) continue;
      uint8_t dots[kCellHeight];
      cell_dots(m.text.chars[static_cast<size_t>(i)], attr, blink_on, cursor, dots);
      uint32_t colour = text_rgb(pc98::attr_colour(attr));
      uint32_t* px = out.pixels.data() + static_cast<size_t>(row * kCellHeight * kFrameWidth + column * kCellWidth);
      for (int r = 0; r < kCellHeight; ++r, px += kFrameWidth) {
        unsigned d = dots[r];
        if (d == 0) continue;
        for (int x = 0; x < kCellWidth; ++x)
          if (d & (0x80u >> x)) px[x] = colour;
      }
    }
  }
}

}  // namespace render

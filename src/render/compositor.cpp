#include "render/compositor.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "render/charrom.h"

namespace render {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kCursorFirstRow = 14;  // the cursor covers dot rows 14-15

// Nibble k of of[b] is bit 7-k of b: one plane byte as eight dots. With the
// four planes shifted in, each byte of the result holds the colour numbers of
// two neighbouring dots, the left one in the low nibble.
struct Nibbles {
  uint32_t of[256];
  constexpr Nibbles() : of() {
    for (int b = 0; b < 256; ++b)
      for (int k = 0; k < 8; ++k)
        if (b & (0x80 >> k)) of[b] |= uint32_t{1} << (4 * k);
  }
};
constexpr Nibbles kNibbles;

// Four pixels in a row; plain words where the machine has no vectors.
typedef uint32_t Px4 __attribute__((vector_size(16)));
typedef uint64_t Pairs2 __attribute__((vector_size(16)));

// Two neighbouring pixels as one word, whatever the byte order.
uint64_t two_pixels(uint32_t left, uint32_t right) {
  const uint32_t px[2] = {left, right};
  uint64_t v;
  std::memcpy(&v, px, sizeof v);
  return v;
}

// All ones for the lit dots of text dot byte d, left to right.
struct LitMasks {
  uint32_t of[256][8];
  constexpr LitMasks() : of() {
    for (int d = 0; d < 256; ++d)
      for (int k = 0; k < 8; ++k) of[d][k] = (d >> (7 - k)) & 1 ? ~0u : 0u;
  }
};
constexpr LitMasks kLit;

// The graphic screen's pixels for a frame: one colour in eight, and two
// neighbouring dots of each pair of colour numbers.
struct Pixels {
  Px4 solid[16];
  uint64_t pair[256];
};

// Eight plane bytes from `p` as one word.
inline uint64_t eight_bytes(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Where byte k of eight_bytes lies in the word.
constexpr int byte_shift(int k) { return std::endian::native == std::endian::little ? 8 * k : 56 - 8 * k; }

// One dot row: the graphics of plane offset `off` on, then the text dots
// `dots` in the colours `colour` (when kText) on top.
template <bool kText>
void dot_row(const Pixels& p, const uint8_t* const planes[4], uint64_t intensity_mask, size_t off,
             const uint8_t* dots, const Px4* colour, uint32_t* px) {
  auto put = [&](int column, Px4 left, Px4 right) {
    if constexpr (kText) {
      // Lit dots take the text colour; without branches, as glyph dots
      // defeat prediction.
      Px4 lit_left, lit_right;
      std::memcpy(&lit_left, kLit.of[dots[column]], sizeof lit_left);
      std::memcpy(&lit_right, kLit.of[dots[column]] + 4, sizeof lit_right);
      left ^= (left ^ colour[column]) & lit_left;
      right ^= (right ^ colour[column]) & lit_right;
    }
    std::memcpy(px + column * kCellWidth, &left, sizeof left);
    std::memcpy(px + column * kCellWidth + 4, &right, sizeof right);
  };
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kBit0 = 0x0101010101010101ULL;
  for (int column = 0; column < pc98::kTextColumns; column += 8, off += 8) {
    const uint64_t b = eight_bytes(planes[0] + off), r = eight_bytes(planes[1] + off),
                   g = eight_bytes(planes[2] + off), i = eight_bytes(planes[3] + off) & intensity_mask;
    if ((((b ^ (b >> 1)) | (r ^ (r >> 1)) | (g ^ (g >> 1)) | (i ^ (i >> 1))) & kLow7) == 0) {
      // Eight bytes of eight dots of one colour each, the usual case.
      const uint64_t c = (b & kBit0) | (r & kBit0 << 1) | (g & kBit0 << 2) | (i & kBit0 << 3);
      for (int k = 0; k < 8; ++k) {
        const Px4 v = p.solid[(c >> byte_shift(k)) & 15];
        put(column + k, v, v);
      }
      continue;
    }
    for (int k = 0; k < 8; ++k) {
      const size_t o = off + static_cast<size_t>(k);
      const uint32_t c = kNibbles.of[planes[0][o]] | kNibbles.of[planes[1][o]] << 1 |
                         kNibbles.of[planes[2][o]] << 2 | kNibbles.of[planes[3][o] & intensity_mask] << 3;
      put(column + k, std::bit_cast<Px4>(Pairs2{p.pair[c & 0xFF], p.pair[(c >> 8) & 0xFF]}),
          std::bit_cast<Px4>(Pairs2{p.pair[(c >> 16) & 0xFF], p.pair[c >> 24]}));
    }
  }
}

// The lit dots of one cell from its glyph, attribute and the cursor.
void cell_dots(const uint8_t glyph[kCellHeight], uint16_t attr, bool blink_on, bool cursor,
               uint8_t rows[kCellHeight]) {
  for (int r = 0; r < kCellHeight; ++r) rows[r] = 0;
  if ((attr & pc98::kAttrShown) && !((attr & pc98::kAttrBlink) && !blink_on)) {
    const unsigned vline = (attr & pc98::kAttrVLine) ? 0x80 : 0x00;
    const unsigned reverse = (attr & pc98::kAttrReverse) ? 0xFF : 0x00;
    for (int r = 0; r < kCellHeight; ++r) rows[r] = static_cast<uint8_t>((glyph[r] | vline) ^ reverse);
    if (attr & pc98::kAttrUnderline) rows[kCellHeight - 1] = static_cast<uint8_t>(~reverse);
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
  Pixels pixels;
  for (int c = 0; c < 16; ++c) pixels.solid[c] = Px4{rgb[c], rgb[c], rgb[c], rgb[c]};
  for (int i = 0; i < 256; ++i) pixels.pair[i] = two_pixels(rgb[i & 15], rgb[i >> 4]);
  const uint8_t* const planes[4] = {
      g.planes[static_cast<size_t>(pc98::Plane::Blue)].data(), g.planes[static_cast<size_t>(pc98::Plane::Red)].data(),
      g.planes[static_cast<size_t>(pc98::Plane::Green)].data(),
      g.planes[static_cast<size_t>(pc98::Plane::Intensity)].data()};
  const uint64_t intensity_mask = g.has_intensity_plane ? ~uint64_t{0} : 0;

  const int text_rows = m.crt.rows();
  const int cursor_cell = m.crt.cursor_shown && (!m.crt.cursor_blinking || blink_on)
                              ? m.crt.cursor_offset / 2
                              : -1;
  // One text row at a time: its cells' dots first, then the 16 dot rows
  // left to right, graphics and text together.
  uint8_t dots[kCellHeight][pc98::kTextColumns];
  Px4 colour[pc98::kTextColumns];
  const int end_row = std::min(first_row + rows, pc98::kTextRowsMax);
  for (int row = std::max(first_row, 0); row < end_row; ++row) {
    // The glyphs first, in a loop of their own, so that the reads from the
    // character ROM overlap.
    uint8_t glyphs[pc98::kTextColumns][kCellHeight];
    const size_t row_start = static_cast<size_t>(row * pc98::kTextColumns);
    if (row < text_rows)
      for (int column = 0; column < pc98::kTextColumns; ++column)
        cell_glyph(m.text.chars[row_start + static_cast<size_t>(column)], glyphs[column]);
    for (int column = 0; column < pc98::kTextColumns; ++column) {
      const size_t i = row_start + static_cast<size_t>(column);
      const uint16_t attr = m.text.attrs[i];
      const uint32_t fg = text_rgb(pc98::attr_colour(attr));
      colour[column] = Px4{fg, fg, fg, fg};
      uint8_t cell[kCellHeight] = {};
      if (row < text_rows) cell_dots(glyphs[column], attr, blink_on, static_cast<int>(i) == cursor_cell, cell);
      for (int r = 0; r < kCellHeight; ++r) dots[r][column] = cell[r];
    }
    for (int r = 0; r < kCellHeight; ++r) {
      size_t y = static_cast<size_t>(row * kCellHeight + r);
      uint32_t* px = out.pixels.data() + y * kFrameWidth;
      size_t off = y * pc98::kPlaneStride;
      const uint8_t* d = dots[r];
      if (std::all_of(d, d + pc98::kTextColumns, [](uint8_t v) { return v == 0; }))
        dot_row<false>(pixels, planes, intensity_mask, off, d, colour, px);
      else
        dot_row<true>(pixels, planes, intensity_mask, off, d, colour, px);
    }
  }
}

}  // namespace render

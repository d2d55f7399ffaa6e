// The generated character ROM tables (made at build time by
// charrom_gen/make_charrom from unifont and our own PC-98 tables).
#pragma once

#include <cstdint>

namespace render::rom {

// Kanji table range: JIS rows j1 0x21-0x7F, cells j2 0x21-0x7E.
constexpr int kJisRowFirst = 0x21;
constexpr int kJisRowLast = 0x7F;
constexpr int kJisCellFirst = 0x21;
constexpr int kJisCellLast = 0x7E;
constexpr int kJisCellsPerRow = kJisCellLast - kJisCellFirst + 1;
constexpr int kJisCodes = (kJisRowLast - kJisRowFirst + 1) * kJisCellsPerRow;

// Index into the kanji tables, -1 outside the range.
constexpr int jis_index(uint16_t jis) {
  int j1 = jis >> 8, j2 = jis & 0xFF;
  if (j1 < kJisRowFirst || j1 > kJisRowLast || j2 < kJisCellFirst || j2 > kJisCellLast) return -1;
  return (j1 - kJisRowFirst) * kJisCellsPerRow + (j2 - kJisCellFirst);
}

// 8x16 ANK glyphs and the Unicode character each one shows.
extern const uint8_t kAnkGlyphs[256][16];
extern const char32_t kAnkUnicode[256];

// Distinct 16x16 kanji glyphs; entry 0 is the empty box of unknown codes.
extern const uint16_t kKanjiGlyphs[][16];
// Per JIS code (jis_index): its glyph in kKanjiGlyphs and its Unicode
// character, 0 when the code holds no character.
extern const uint16_t kKanjiGlyphIndex[kJisCodes];
extern const char32_t kKanjiUnicode[kJisCodes];

}  // namespace render::rom

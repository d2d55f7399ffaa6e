#include "render/charrom.h"

#include <cstring>

#include "platform/sjis_cells.h"
#include "render/charrom_tables.h"

namespace render {

const uint8_t* ank_glyph(uint8_t code) { return rom::kAnkGlyphs[code]; }

const uint16_t* kanji_glyph(uint16_t jis) {
  int i = rom::jis_index(jis);
  return rom::kKanjiGlyphs[i < 0 ? 0 : rom::kKanjiGlyphIndex[i]];
}

void cell_glyph(uint16_t cell, uint8_t rows[16]) {
  if (!pc98::is_double_width_cell(cell)) {
    const uint8_t* g = ank_glyph(static_cast<uint8_t>(cell));
    for (int r = 0; r < 16; ++r) rows[r] = g[r];
    return;
  }
  // Through local copies, which nothing else can point into: the compiler
  // then does the 16 rows at once.
  uint16_t k[16];
  std::memcpy(k, kanji_glyph(pc98::cell_jis(cell)), sizeof k);
  uint8_t half[16];
  if (pc98::is_right_half(cell))
    for (int r = 0; r < 16; ++r) half[r] = static_cast<uint8_t>(k[r]);
  else
    for (int r = 0; r < 16; ++r) half[r] = static_cast<uint8_t>(k[r] >> 8);
  std::memcpy(rows, half, sizeof half);
}

}  // namespace render

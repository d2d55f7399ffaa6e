#include "render/charrom.h"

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
  const uint16_t* k = kanji_glyph(pc98::cell_jis(cell));
  const bool right = pc98::is_right_half(cell);
  for (int r = 0; r < 16; ++r) rows[r] = static_cast<uint8_t>(right ? k[r] : k[r] >> 8);
}

}  // namespace render

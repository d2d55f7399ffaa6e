#include "render/charrom.h"

#include "render/charrom_tables.h"

namespace render {

const uint8_t* ank_glyph(uint8_t code) { return rom::kAnkGlyphs[code]; }

const uint16_t* kanji_glyph(uint16_t jis) {
  int i = rom::jis_index(jis);
  return rom::kKanjiGlyphs[i < 0 ? 0 : rom::kKanjiGlyphIndex[i]];
}

void cell_glyph(uint16_t cell, uint8_t rows[16]) {
  if ((cell >> 8) == 0) {
    const uint8_t* g = ank_glyph(static_cast<uint8_t>(cell));
    for (int r = 0; r < 16; ++r) rows[r] = g[r];
    return;
  }
  const uint16_t* k = kanji_glyph(cell_jis(cell));
  bool right = (cell & 0x8000) != 0;
  for (int r = 0; r < 16; ++r) rows[r] = static_cast<uint8_t>(right ? k[r] : k[r] >> 8);
}

}  // namespace render

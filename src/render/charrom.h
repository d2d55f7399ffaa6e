// The character generator: ANK 8x16 and kanji 16x16 glyphs, made at build
// time from unifont with our own tables for the PC-98 graphic characters.
#pragma once

#include <cstdint>

namespace render {

// 16 rows of 8 dots, most significant bit leftmost.
const uint8_t* ank_glyph(uint8_t code);

// 16 rows of 16 dots for a JIS code (j1 << 8 | j2, j1 0x21-0x7F); the glyph
// of an unknown code is an empty box.
const uint16_t* kanji_glyph(uint16_t jis);

// The 16 rows of 8 dots that a text VRAM cell shows: its ANK glyph, or the
// left or right half of its kanji.
void cell_glyph(uint16_t cell, uint8_t rows[16]);

}  // namespace render

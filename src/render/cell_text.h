// Text cells turned back into Unicode, for the terminal and for text dumps.
#pragma once

#include <string>

#include "platform/machine.h"

namespace render {

struct CellChar {
  char32_t ch = U' ';
  int width = 1;  // 1, 2 for a double-width character (this cell and the next)
};

// The character that cell (row, column) shows, 0-based. A left half followed
// by its right half gives the double-width character with width 2; the right
// half itself, or a half without its partner, gives a space. Control codes
// and the PC-98 graphic characters give their glyph's Unicode form, never a
// control character.
CellChar cell_char(const pc98::TextVram& text, int row, int column);

// Unicode of an ANK code (0x00-0xFF) and of a JIS code (j1 << 8 | j2).
char32_t ank_to_unicode(uint8_t code);
char32_t jis_to_unicode(uint16_t jis);

// The text dump: 25 rows of characters, "--", 25 rows of colour digits,
// "--", 25 rows of R/B/X/. marks, "--", 25 rows of cell widths (2 and -
// for the halves of a double-width character, 1 for a one-cell one).
std::string text_dump(const pc98::Machine& m);

// UTF-8 of one code point.
void append_utf8(std::string& out, char32_t ch);

}  // namespace render

/*
 * Writes characters as four hex digits, or as a surrogate pair of eight above U+FFFF.
 */
#include "book_pdf/utf16_hex.h"

#include <cstdio>

namespace book_pdf {

std::string utf16_hex(std::u32string_view text) {
  std::string hex;
  char unit[16];
  for (char32_t c : text) {
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      // U+20BB7 leaves v = 0x10BB7, which gives D842 and DFB7.
      std::snprintf(unit, sizeof unit, "%04X%04X", static_cast<unsigned>(0xD800 + (v >> 10)),
                    static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
      std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
    }
    hex += unit;
  }
  return hex;
}

}  // namespace book_pdf

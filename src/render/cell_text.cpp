#include "render/cell_text.h"

#include "platform/sjis_cells.h"
#include "render/charrom.h"
#include "render/charrom_tables.h"

namespace render {

namespace {

// Shown for a JIS code that holds no character (the geta mark, as Japanese
// software has long shown what it cannot show).
constexpr char32_t kUnknownKanji = U'\u3013';

}  // namespace

char32_t ank_to_unicode(uint8_t code) { return rom::kAnkUnicode[code]; }

char32_t jis_to_unicode(uint16_t jis) {
  int i = rom::jis_index(jis);
  if (i < 0 || rom::kKanjiUnicode[i] == 0) return kUnknownKanji;
  return rom::kKanjiUnicode[i];
}

CellChar cell_char(const pc98::TextVram& text, int row, int column) {
  if (row < 0 || row >= pc98::kTextRowsMax || column < 0 || column >= pc98::kTextColumns) return {};
  size_t i = static_cast<size_t>(row * pc98::kTextColumns + column);
  uint16_t cell = text.chars[i];
  if (!pc98::is_double_width_cell(cell)) return {ank_to_unicode(static_cast<uint8_t>(cell)), 1};
  if (pc98::is_right_half(cell)) return {};  // a right half by itself
  if (column + 1 >= pc98::kTextColumns || text.chars[i + 1] != (cell | 0x8000)) return {};
  return {jis_to_unicode(pc98::cell_jis(cell)), 2};
}

void append_utf8(std::string& out, char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = U'\uFFFD';
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string text_dump(const pc98::Machine& m) {
  const auto& text = m.text;
  std::string out;
  // Up to three UTF-8 bytes a cell for the characters, one for each other block.
  out.reserve(pc98::kTextCells * 6 + 4 * pc98::kTextRowsMax + 9);
  for (int row = 0; row < pc98::kTextRowsMax; ++row) {
    for (int column = 0; column < pc98::kTextColumns;) {
      CellChar c = cell_char(text, row, column);
      append_utf8(out, c.ch);
      column += c.width;
    }
    out += '\n';
  }
  out += "--\n";
  for (int row = 0; row < pc98::kTextRowsMax; ++row) {
    for (int column = 0; column < pc98::kTextColumns; ++column)
      out += "01234567"[pc98::attr_colour(text.attrs[static_cast<size_t>(row * pc98::kTextColumns + column)])];
    out += '\n';
  }
  out += "--\n";
  for (int row = 0; row < pc98::kTextRowsMax; ++row) {
    for (int column = 0; column < pc98::kTextColumns; ++column) {
      uint16_t a = text.attrs[static_cast<size_t>(row * pc98::kTextColumns + column)];
      bool reverse = a & pc98::kAttrReverse, blink = a & pc98::kAttrBlink;
      out += reverse ? (blink ? 'X' : 'R') : (blink ? 'B' : '.');
    }
    out += '\n';
  }
  // Which cells each character of the first block stands in: some one-cell
  // graphics (年, ─, ○ ...) are double-width characters in Shift-JIS too, so
  // the characters alone cannot say.
  out += "--\n";
  for (int row = 0; row < pc98::kTextRowsMax; ++row) {
    for (int column = 0; column < pc98::kTextColumns;) {
      const int width = cell_char(text, row, column).width;
      out += width == 2 ? "2-" : "1";
      column += width;
    }
    out += '\n';
  }
  return out;
}

}  // namespace render

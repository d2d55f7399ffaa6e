// Reading the text screen of a session by cells.
#pragma once

#include <string>

#include "console/text_screen.h"
#include "platform/machine.h"
#include "render/cell_text.h"

// The text of `columns` cells from (column, row), 1-based, as UTF-8.
inline std::string cells(int column, int row, int columns) {
  const auto& text = pc98::machine().text;
  std::string out;
  for (int c = column - 1; c < column - 1 + columns;) {
    render::CellChar ch = render::cell_char(text, row - 1, c);
    render::append_utf8(out, ch.ch);
    c += ch.width;
  }
  return out;
}

// The attribute byte that colour code `code` gives a cell.
inline uint8_t attr_of(int code) { return static_cast<uint8_t>(colour_attribute(code) & 0xFF); }

// The low attribute byte of a cell, 1-based.
inline uint8_t attr_at(int column, int row) {
  return static_cast<uint8_t>(
      pc98::machine().text.attrs[static_cast<size_t>((row - 1) * 80 + column - 1)] & 0xFF);
}

// True when every cell of columns first..last of `row` has the attribute of `code`.
inline bool painted(int first, int last, int row, int code) {
  for (int c = first; c <= last; ++c)
    if (attr_at(c, row) != attr_of(code)) return false;
  return true;
}

// Reading the text screen of a session by cells.
#pragma once

#include <string>

#include "console/text_screen.h"
#include "support/screen_reader.h"

// The text of `columns` cells from (column, row), 1-based, as UTF-8.
inline std::string cells(int column, int row, int columns) { return screen_text(column, row, columns); }

// The settings file the program writes into its start directory with the
// start values, as the selector lists it.
inline const std::string kSettingsFileLine = "VELDOR.DEF         187 byte";

// The attribute byte that colour code `code` gives a cell.
inline uint8_t attr_of(int code) { return static_cast<uint8_t>(colour_attribute(code) & 0xFF); }

// The low attribute byte of a cell, 1-based.
inline uint8_t attr_at(int column, int row) { return screen_attribute(column, row); }

// True when every cell of columns first..last of `row` has the attribute of `code`.
inline bool painted(int first, int last, int row, int code) {
  for (int c = first; c <= last; ++c)
    if (attr_at(c, row) != attr_of(code)) return false;
  return true;
}

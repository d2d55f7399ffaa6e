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

// The low attribute byte of a cell, 1-based.
inline uint8_t attr_at(int column, int row) { return screen_attribute(column, row); }


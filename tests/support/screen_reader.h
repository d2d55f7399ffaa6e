// Reading the machine's text screen back, 1-based as the program names
// cells: characters as UTF-8, colours and attribute bytes.
#pragma once

#include <cstdint>
#include <string>

// `cells` cells from (column, row) on, as UTF-8 (a double-width character
// once for its two cells; a cut-off half as a space).
std::string screen_text(int column, int row, int cells);
// All 80 cells of a row.
std::string screen_row(int row);
// The raw character and attribute words of a cell.
uint16_t screen_cell(int column, int row);
uint8_t screen_attribute(int column, int row);
// The colour number (0-7) of a cell.
int screen_colour(int column, int row);
// The attribute byte that colour code `code` gives a cell.
uint8_t attr_of(int code);
// True when every cell of columns first..last of `row` has the attribute of `code`.
bool painted(int first, int last, int row, int code);

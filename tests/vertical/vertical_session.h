// Whole-program runs into the collection screens, and the collections and
// settings files they use, for the vertical tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/collection_text.h"
#include "support/screen_reader.h"

// Keys from the start of a run: the first file of the listing (after "."
// and ".."), then an item of the collection menu.
inline constexpr std::string_view kOpenViewer = "{down}{down}{enter}{enter}";
inline constexpr std::string_view kOpenExport = "{down}{down}{enter}{down}{down}{enter}";

inline const std::string kExport = "91年05月.TTE";

// The text column and row where haiku i of a test collection begins on its
// page, and that page.
struct HaikuPlace {
  int page, column;
};
HaikuPlace haiku_place(size_t i);

// VELDOR.DEF as the program writes it, with these values (Shift-JIS, CR LF).
std::string settings_file(int red, int green, int blue, int text);

// "ページ %3d／%3d" as UTF-8.
std::string page_line(int current, int count);

// The bytes of `cells` cells from (column, row), read back as the program
// reads the screen.
std::string screen_bytes(int column, int row, int cells);
// True when the double-width character `lead` `trail` stands in the cells
// (column, row) and (column + 1, row).
bool shows_character(int column, int row, uint8_t lead, uint8_t trail);

// The highlighted item of the viewer's menu bar as the screen shows it, or
// -1 when the bar is not drawn with exactly one item highlighted.
int highlighted_item();

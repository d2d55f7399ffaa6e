// Reading the page grid back as text, for the vertical tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "support/session.h"
#include "vertical/page_grid.h"

// The text of each column of a page, by column position.
using Columns = std::map<int, std::string>;

// `s` n times over.
std::string repeat(const std::string& s, size_t n);

// The 20 column positions of a page, in the order they are filled.
inline constexpr int kColumns[] = {71, 68, 65, 62, 59, 56, 53, 50, 47, 44,
                                   35, 32, 29, 26, 23, 20, 17, 14, 11, 8};

// A cell of a grid as UTF-8: a two-byte character (vertical forms as their
// vertical presentation forms), or the one-byte character and a voicing
// mark; a blank cell is one space.
std::string cell_text(const char* cell);
// The 21 cells of a column from the top, trailing blank cells left out.
std::string column_text(std::string_view grid, int column);
// The cell at (row, column) of a grid.
std::string cell_text(std::string_view grid, int row, int column);

// The grid of a page: the columns given hold that text, every other column
// is blank, every byte between and beside the columns is a space and each
// row ends with a line feed.
void expect_page(std::string_view grid, const std::map<int, std::string>& columns);

// LF line ends become CR LF.
std::string with_crlf(std::string_view text);

/*
 * Turns a page grid, Shift-JIS rows laid end to end, into UTF-8 and checks whole pages against
 * expected columns. A column is read by stepping one row at a time and decoding two bytes at each
 * stop. The page check compares column text first, then the bytes around it.
 */
#include "vertical_fixture.h"

#include <algorithm>

#include "platform/sjis_cells.h"
#include "render/cell_text.h"

std::string repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

std::string cell_text(const char* cell) {
  const auto b0 = static_cast<uint8_t>(cell[0]);
  const auto b1 = static_cast<uint8_t>(cell[1]);
  std::string out;
  if (pc98::is_sjis_lead(b0)) {
    render::append_utf8(out, render::jis_to_unicode(pc98::sjis_to_jis(static_cast<uint16_t>(b0 << 8 | b1))));
    return out;
  }
  render::append_utf8(out, render::ank_to_unicode(b0));
  // A space here is padding, so a blank cell gives one space, not two.
  if (b1 != ' ') render::append_utf8(out, render::ank_to_unicode(b1));
  return out;
}

std::string cell_text(std::string_view grid, int row, int column) {
  return cell_text(grid.data() + row * PageGrid::kRowBytes + column);
}

std::string column_text(std::string_view grid, int column) {
  std::string out;
  size_t kept = 0;
  for (int r = 0; r < PageGrid::kRows; ++r) {
    const char* cell = grid.data() + r * PageGrid::kRowBytes + column;
    out += cell_text(cell);
    // Marks the length up to the last non-blank cell; inner blanks stay, so A, blank, B, blank
    // gives "A B".
    if (cell[0] != ' ' || cell[1] != ' ') kept = out.size();
  }
  out.resize(kept);
  return out;
}

void expect_page(std::string_view grid, const std::map<int, std::string>& columns) {
  // A wrong size ends the function here, before the fixed offsets below could read past the grid.
  ASSERT_EQ(grid.size(), static_cast<size_t>(PageGrid::kRows * PageGrid::kRowBytes));
  for (int column : kColumns) {
    auto it = columns.find(column);
    EXPECT_EQ(column_text(grid, column), it == columns.end() ? "" : it->second) << "column " << column;
  }
  for (int r = 0; r < PageGrid::kRows; ++r) {
    for (int b = 0; b < PageGrid::kTextBytes; ++b) {
      bool in_column = std::any_of(std::begin(kColumns), std::end(kColumns),
                                   [b](int c) { return b == c || b == c + 1; });
      if (!in_column) {
        EXPECT_EQ(grid[static_cast<size_t>(r * PageGrid::kRowBytes + b)], ' ') << r << "," << b;
      }
    }
    EXPECT_EQ(grid[static_cast<size_t>(r * PageGrid::kRowBytes + PageGrid::kTextBytes)], '\n') << r;
  }
}

std::string with_crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // A CR already before the LF is kept, so pass text with bare LFs.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What every page builder leaves in the page grid, whatever it read: 21 rows
// of 73 bytes and a line feed, the margin and the gap between the halves
// untouched, no NUL inside a row.
#pragma once

#include <cstdlib>
#include <cstring>

#include "vertical/page_grid.h"

inline void check_page_grid() {
  for (int r = 0; r < PageGrid::kRows; ++r) {
    const char* row = page_grid.row(r);
    if (row[PageGrid::kTextBytes] != '\n') std::abort();
    for (int b = 0; b < 8; ++b)
      if (row[b] != ' ') std::abort();
    for (int b = 37; b <= 43; ++b)
      if (row[b] != ' ') std::abort();
    if (std::memchr(row, '\0', PageGrid::kTextBytes)) std::abort();
  }
  if (page_grid.bytes[sizeof page_grid.bytes - 1] != '\0') std::abort();
}

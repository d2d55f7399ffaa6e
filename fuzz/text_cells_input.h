// Fuzz input as text VRAM cells: two bytes pick the first cell, then every
// four bytes (character and attribute, low byte first) fill the next one,
// wrapping from the screen's last cell to its first. A short input can so
// reach any row end or the screen's end with both planes; the cells it
// leaves alone are blank.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

// The text rows the input touched, for passes that need not draw the rest.
struct TouchedRows {
  int first = 0, count = 0;
};

inline TouchedRows load_text_cells(pc98::TextVram& text, const uint8_t* data, size_t size) {
  text.chars.fill(0x0020);
  text.attrs.fill(0x00E1);
  if (size < 2) return {};
  const size_t start = static_cast<size_t>(data[0] | data[1] << 8) % pc98::kTextCells;
  size_t cell = start, cells = 0;
  for (size_t n = 2; n + 4 <= size && cells < pc98::kTextCells; n += 4, ++cells) {
    text.chars[cell] = static_cast<uint16_t>(data[n] | data[n + 1] << 8);
    text.attrs[cell] = static_cast<uint16_t>(data[n + 2] | data[n + 3] << 8);
    cell = (cell + 1) % pc98::kTextCells;
  }
  if (cells == 0) return {};
  const int first = static_cast<int>(start) / pc98::kTextColumns;
  const int last = static_cast<int>(start + cells - 1) / pc98::kTextColumns;
  // Wrapping from the last row to the first touches them all.
  if (last >= pc98::kTextRowsMax) return {0, pc98::kTextRowsMax};
  return {first, last - first + 1};
}

// Fuzz input as text VRAM cells: two bytes pick the first cell, then every
// four bytes (character and attribute, low byte first) fill the next one,
// wrapping from the screen's last cell to its first. A short input can so
// reach any row end or the screen's end with both planes; the cells it
// leaves alone are blank.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

inline void load_text_cells(pc98::TextVram& text, const uint8_t* data, size_t size) {
  text.chars.fill(0x0020);
  text.attrs.fill(0x00E1);
  if (size < 2) return;
  size_t cell = static_cast<size_t>(data[0] | data[1] << 8) % pc98::kTextCells;
  for (size_t n = 2; n + 4 <= size && (n - 2) / 4 < pc98::kTextCells; n += 4) {
    text.chars[cell] = static_cast<uint16_t>(data[n] | data[n + 1] << 8);
    text.attrs[cell] = static_cast<uint16_t>(data[n + 2] | data[n + 3] << 8);
    cell = (cell + 1) % pc98::kTextCells;
  }
}

// The machine's screen as terminal cells: each text cell with its character
// and colours, the graphics beneath as the cell background and, in blank
// cells, as half blocks carrying the colours of the cell's two halves.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/terminal/ambiguous_width.h"
#include "platform/machine.h"

namespace frontend {

struct TermCell {
  char32_t ch = U' ';
  uint32_t fg = 0;  // 0x00RRGGBB
  uint32_t bg = 0;
  bool underline = false;
  bool reverse = false;  // a reverse text cell, for terminals without colour
  // 1: an ordinary cell; 2: a double-width character over this cell and the
  // next; 0: the right half covered by the character on its left.
  uint8_t span = 1;
  bool operator==(const TermCell&) const = default;
};

using TermGrid = std::array<TermCell, pc98::kTextCells>;

constexpr char32_t kUpperHalfBlock = U'\u2580';
constexpr char32_t kRightHalfBlock = U'\u2590';  // the same width everywhere

// Fills `out`, 25 rows of 80.
// `blink_on`: the phase in which blinking text is lit.
// `ambiguous`: Wide for a terminal that draws ambiguous-width characters on
// two columns. Single cells then get characters of one width everywhere:
// stand-ins for the frames, the blocks and symbols, and the graphics split
// into left and right halves instead of top and bottom. Only text rows
// `first_row` to `first_row + rows - 1` are made; the others are left blank.
void build_term_grid(const pc98::Machine& m, bool blink_on, TermGrid& out,
                     AmbiguousWidth ambiguous = AmbiguousWidth::Narrow, int first_row = 0,
                     int rows = pc98::kTextRowsMax);

}  // namespace frontend

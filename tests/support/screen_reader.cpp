/*
 * Reads the text screen straight from the machine's character and attribute arrays, so results
 * show the state at the moment of the call. Callers count cells from 1, and the conversion to
 * 0-based positions happens here.
 */
#include "support/screen_reader.h"

#include "console/text_screen.h"
#include "platform/machine.h"
#include "render/cell_text.h"

namespace {

// Row 2, column 1 gives 1 * 80 + 0 = 80. Nothing checks the range, so column and row must lie on
// the screen.
size_t cell_index(int column, int row) { return static_cast<size_t>((row - 1) * pc98::kTextColumns + column - 1); }

}  // namespace

std::string screen_text(int column, int row, int cells) {
  const auto& text = pc98::machine().text;
  std::string out;
  // Here c is 0-based and moves on by the character's width, so a double-width character is
  // appended once for its two cells.
  for (int c = column - 1; c < column - 1 + cells && c < pc98::kTextColumns;) {
    render::CellChar ch = render::cell_char(text, row - 1, c);
    render::append_utf8(out, ch.ch);
    c += ch.width;
  }
  return out;
}

std::string screen_row(int row) { return screen_text(1, row, pc98::kTextColumns); }

uint16_t screen_cell(int column, int row) { return pc98::machine().text.chars[cell_index(column, row)]; }

uint8_t screen_attribute(int column, int row) {
  return static_cast<uint8_t>(pc98::machine().text.attrs[cell_index(column, row)] & 0xFF);
}

int screen_colour(int column, int row) { return pc98::attr_colour(pc98::machine().text.attrs[cell_index(column, row)]); }

uint8_t attr_of(int code) { return static_cast<uint8_t>(colour_attribute(code) & 0xFF); }

bool painted(int first, int last, int row, int code) {
  // An empty range, with first beyond last, counts as painted.
  for (int c = first; c <= last; ++c)
    if (screen_attribute(c, row) != attr_of(code)) return false;
  return true;
}

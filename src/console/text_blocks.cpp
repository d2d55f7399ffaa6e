/*
 * Copies rectangles of text cells within VRAM or to and from a caller's buffer, and turns cells
 * back into Shift-JIS bytes. A cell is a character word plus an attribute word, and the rectangle
 * functions carry both. Scrolling is a move followed by a clear of the freed rows in the current
 * region's colour. Save and restore walk the cells in the same order, so a restore needs the
 * bounds its save had.
 */
#include "console/text_blocks.h"

#include <cstdint>

#include "console/screen_cursor.h"
#include "console/text_screen.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"

namespace {

void put_word(uint8_t*& p, uint16_t w) {
  *p++ = static_cast<uint8_t>(w & 0xFF);
  *p++ = static_cast<uint8_t>(w >> 8);
}

uint16_t get_word(const uint8_t*& p) {
  uint16_t w = static_cast<uint16_t>(p[0] | (p[1] << 8));
  p += 2;
  return w;
}

// Both words of every cell are read into locals before anything is written, so source and target
// may overlap on one row; the arrays limit the width to 80 cells.
void copy_row(int x1, int x2, int from_row, int to_x, int to_row) {
  auto& text = pc98::machine().text;
  uint16_t chars[80];
  uint16_t attrs[80];
  const int w = x2 - x1 + 1;
  for (int i = 0; i < w; ++i) {
    chars[i] = text.char_at(cell_offset(x1 + i, from_row));
    attrs[i] = text.attr_at(cell_offset(x1 + i, from_row));
  }
  for (int i = 0; i < w; ++i) {
    text.char_at(cell_offset(to_x + i, to_row)) = chars[i];
    text.attr_at(cell_offset(to_x + i, to_row)) = attrs[i];
  }
}

}  // namespace

int text_move_rect(int x1, int y1, int x2, int y2, int x, int y) {
  // Copy in the direction that never reads a row already overwritten.
  if (y < y1) {
    for (int r = y1; r <= y2; ++r) copy_row(x1, x2, r, x, y + (r - y1));
  } else {
    for (int r = y2; r >= y1; --r) copy_row(x1, x2, r, x, y + (r - y1));
  }
  return 1;
}

// Positive n moves the content down, negative n up. With rows 5-10 and n = 2, rows 5-8 go to 7-10
// and 5-6 are cleared; with n = -2, rows 7-10 go to 5-8 and 9-10 are cleared. A shift beyond the
// height moves nothing and clears just the rectangle.
void text_scroll_rect(int x1, int y1, int x2, int y2, int n) {
  if (n > 0) {
    text_move_rect(x1, y1, x2, y2 - n, x1, y1 + n);
    int last = y1 + n - 1;
    text_clear_rect(x1, y1, x2, last < y2 ? last : y2);
  } else {
    text_move_rect(x1, y1 - n, x2, y2, x1, y1);
    int first = y2 + n + 1;
    if (n < 0) text_clear_rect(x1, first > y1 ? first : y1, x2, y2);
  }
}

int text_save_rect(int x1, int y1, int x2, int y2, void* buffer) {
  auto& text = pc98::machine().text;
  auto* p = static_cast<uint8_t*>(buffer);
  for (int r = y1; r <= y2; ++r) {
    for (int c = x1; c <= x2; ++c) put_word(p, text.char_at(cell_offset(c, r)));
    for (int c = x1; c <= x2; ++c) put_word(p, text.attr_at(cell_offset(c, r)));
  }
  return 1;
}

int text_restore_rect(int x1, int y1, int x2, int y2, const void* buffer) {
  auto& text = pc98::machine().text;
  auto* p = static_cast<const uint8_t*>(buffer);
  for (int r = y1; r <= y2; ++r) {
    for (int c = x1; c <= x2; ++c) text.char_at(cell_offset(c, r)) = get_word(p);
    for (int c = x1; c <= x2; ++c) text.attr_at(cell_offset(c, r)) = get_word(p);
  }
  return 1;
}

// Each cell yields one byte, so the buffer needs up to n + 1 bytes; a range past column 80 runs on
// into the next row.
char* text_read(int x, int y, int n, char* buffer) {
  const auto& text = pc98::machine().text;
  int cell = (y - 1) * 80 + (x - 1);
  int end = cell + (n > 0 ? n : 0);
  if (end > pc98::kTextCells) end = pc98::kTextCells;
  char* out = buffer;
  auto high = [&](int i) { return static_cast<uint8_t>(text.chars[static_cast<size_t>(i)] >> 8); };
  auto low = [&](int i) { return static_cast<uint8_t>(text.chars[static_cast<size_t>(i)] & 0xFF); };
  if (cell < end && (high(cell) & 0x80)) {
    *out++ = ' ';  // the right half of a character that starts before the range
    ++cell;
  }
  while (cell < end) {
    if (high(cell) == 0) {
      *out++ = static_cast<char>(low(cell));
      ++cell;
    } else if (cell + 1 >= end) {
      *out++ = ' ';  // its right half lies beyond the range
      ++cell;
    } else {
      const uint16_t sjis = pc98::cell_sjis(text.chars[static_cast<size_t>(cell)]);
      *out++ = static_cast<char>(sjis >> 8);
      *out++ = static_cast<char>(sjis & 0xFF);
      cell += 2;
    }
  }
  *out = '\0';
  return buffer;
}

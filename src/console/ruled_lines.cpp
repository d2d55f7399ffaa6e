/*
 * Draws lines and boxes by writing character codes straight into text VRAM with the current
 * region's attribute. Each line reads a cell before overwriting it and, while joining is on, may
 * put a junction there instead of the plain line. The cell helpers work on line_cursor, which has
 * to be set before they are called.
 */
#include "console/ruled_lines.h"

#include "console/screen_cursor.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "platform/machine.h"

namespace {

constexpr uint16_t kHLine = 0x95;
constexpr uint16_t kVLine = 0x96;
constexpr uint16_t kDoubleHLine = 0xE0;

// Keeps its value between calls, so box_set_join also governs the sides that draw_box draws later.
bool join_lines = true;
int line_cursor = 0;  // cell offset being drawn

void put_line_cell(uint16_t ch) {
  auto& text = pc98::machine().text;
  text.char_at(line_cursor) = ch;
  text.attr_at(line_cursor) = static_cast<uint16_t>(current_region.attribute & 0xFF);
}

uint16_t existing_cell() { return pc98::machine().text.char_at(line_cursor); }

}  // namespace

void box_set_join(bool join) { join_lines = join; }

void box_hline(int row, int first, int last, int style) {
  const bool single = style == 1;
  const uint16_t line = single ? kHLine : kDoubleHLine;
  const uint16_t left_end = single ? 0x93 : 0xE1;
  const uint16_t cross = single ? 0x8F : 0xE2;
  const uint16_t right_end = single ? 0x92 : 0xE3;
  for (int c = first; c <= last; ++c) {
    line_cursor = cell_offset(c, row);
    uint16_t ch = line;
    // A line from column 5 to 20 that meets verticals at 5, 12 and 20 takes left_end, cross and
    // right_end there.
    if (join_lines && existing_cell() == kVLine) ch = c == first ? left_end : c == last ? right_end : cross;
    put_line_cell(ch);
  }
}

void box_vline(int column, int first, int last) {
  for (int r = first; r <= last; ++r) {
    line_cursor = cell_offset(column, r);
    uint16_t ch = kVLine;
    if (join_lines) {
      uint16_t old = existing_cell();
      // The style of the line beneath decides the crossing only; the end pieces 0x91 and 0x90
      // serve both styles.
      if (old == kHLine || old == kDoubleHLine) {
        if (r == first) ch = 0x91;
        else if (r == last) ch = 0x90;
        else ch = old == kHLine ? 0x8F : 0xE2;
      }
    }
    put_line_cell(ch);
  }
}

int draw_box(int left, int top, int right, int bottom, bool rounded) {
  // Each side needs a cell between its corners: columns 1 to 3 pass, while 1 to 2 return -1 with
  // nothing drawn.
  if (right - left < 2 || bottom - top < 2) return -1;
  // The sides stop one cell short of the corners, which are written last and replace whatever was
  // there without joining.
  box_hline(top, left + 1, right - 1, 1);
  box_hline(bottom, left + 1, right - 1, 1);
  box_vline(left, top + 1, bottom - 1);
  box_vline(right, top + 1, bottom - 1);
  const uint16_t corner = rounded ? 0x9C : 0x98;
  // The order follows the character codes, so corner + i runs from 0x98 to 0x9B, or from 0x9C to
  // 0x9F when rounded.
  const int corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  for (int i = 0; i < 4; ++i) {
    line_cursor = cell_offset(corners[i][0], corners[i][1]);
    put_line_cell(static_cast<uint16_t>(corner + i));
  }
  return 0;
}

// Output through the current region: its own cursor wraps and scrolls
// inside the region's bounds.
#include "console/text_region.h"

#include "console/screen_cursor.h"
#include "console/text_blocks.h"
#include "console/text_screen.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"

namespace {

constexpr int kTabWidth = 8;

uint8_t region_lead = 0;  // pending lead byte of the region output

void recompute_offset(TextRegion& r) { r.offset = static_cast<int16_t>(r.row * 160 + r.column * 2); }

void write_cell(TextRegion& r, uint16_t ch) {
  auto& text = pc98::machine().text;
  recompute_offset(r);
  text.char_at(r.offset) = ch;
  text.attr_at(r.offset) = static_cast<uint16_t>(r.attribute & 0xFF);
  ++r.column;
}

// Only the region moves; the cells around it stay.
void scroll_region_up(TextRegion& r) {
  if (r.bottom > r.top) text_move_rect(r.left + 1, r.top + 2, r.right + 1, r.bottom + 1, r.left + 1, r.top + 1);
  text_clear_rect(r.left + 1, r.bottom + 1, r.right + 1, r.bottom + 1);
  r.pending = 0;
  r.column = r.left;
  r.row = r.bottom;
}

void next_row_or_scroll(TextRegion& r) {
  if (r.row < r.bottom) {
    r.column = r.left;
    ++r.row;
  } else {
    scroll_region_up(r);
  }
}

void put_region_byte(uint8_t b) {
  TextRegion& r = current_region;
  if (region_lead) {
    if (r.pending) scroll_region_up(r);
    if (r.column == r.right) next_row_or_scroll(r);
    const pc98::CellPair pair = pc98::sjis_cells(region_lead, b);
    write_cell(r, pair.left);
    write_cell(r, pair.right);
    region_lead = 0;
  } else if (pc98::is_sjis_lead(b)) {
    region_lead = b;
  } else {
    if (b == 0x0B || b == 0x0C) return;
    if (r.pending) scroll_region_up(r);
    switch (b) {
      case 0x09:
        // Stops on the region's 8th, 16th, ... column counted from 1.
        for (int n = kTabWidth - (r.column - r.left + 1) % kTabWidth; n > 0; --n) put_region_byte(0x20);
        break;
      case 0x0D:
        r.column = r.left;
        break;
      case 0x0A:
        next_row_or_scroll(r);
        break;
      case 0x08:
        if (r.column > r.left) --r.column;
        break;
      default:
        write_cell(r, b);
        break;
    }
  }
  if (r.column > r.right) {
    if (r.row < r.bottom) {
      r.column = r.left;
      ++r.row;
    } else {
      r.column = r.right;
      r.pending = 1;
    }
  }
  recompute_offset(r);
}

}  // namespace

void region_output_reset() { region_lead = 0; }

void region_locate(int x, int y) {
  TextRegion& r = current_region;
  const int width = r.right - r.left + 1;
  const int height = r.bottom - r.top + 1;
  if (x < 1) x = 1;
  if (x > width) x = width;
  if (y < 1) y = 1;
  if (y > height) y = height;
  r.column = static_cast<int16_t>(r.left + x - 1);
  r.row = static_cast<int16_t>(r.top + y - 1);
  r.pending = 0;
  recompute_offset(r);
  text_locate(r.column + 1, r.row + 1);
}

void region_puts(const char* s) {
  pc98::machine().tick();
  for (; *s; ++s) put_region_byte(static_cast<uint8_t>(*s));
  text_locate(current_region.column + 1, current_region.row + 1);
}

void text_clear_region() {
  TextRegion& r = current_region;
  text_clear_rect(r.left + 1, r.top + 1, r.right + 1, r.bottom + 1);
  r.column = r.left;
  r.row = r.top;
  // A region cleared after its last cell was written must not scroll on
  // the next byte: text starts again at the top-left.
  r.pending = 0;
  recompute_offset(r);
}

// Pop-up windows: save-under buffer, frame, own output region, printing.
#include "console/window.h"

#include <cstdarg>
#include <cstddef>

#include "console/list_area.h"
#include "console/ruled_lines.h"
#include "console/screen_cursor.h"
#include "console/text_blocks.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"
#include "platform/machine.h"

namespace {

// One heap on this machine; the switch stays so start-up is unchanged.
bool far_heap = false;
// Holds a single region, so each window_enter needs its window_leave before the next enter; a
// nested enter would overwrite the outer region.
TextRegion backup_region;

// The two columns on each side that hold halves of characters cut by the
// window's edges.
int left_block_column(int left) { return left < 3 ? 1 : left - 2; }
// For sides at columns 10 and 30 the pairs are 8-9 and 31-32. Near the screen's edge the pair is
// held at 1-2 or 79-80 and may then overlap the window itself.
int right_block_column(int right) { return right > 78 ? 79 : right + 1; }

// The width plus two columns on each side, 4 bytes a cell, and one leading flag byte: columns
// 10-19 over 5 rows take 14 * 5 * 4 + 1 = 281 bytes.
size_t save_size(int left, int top, int right, int bottom) {
  // Computed as the far heap would: in full width, never cut to 16 bits.
  return static_cast<size_t>(right - left + 5) * static_cast<size_t>(bottom - top + 1) * 4 + 1;
}

// The bounds include the shadow, whose column and row are taken off before anything is drawn. Text
// is blanked first, because the paint calls that follow change attributes only.
int window_draw_frame(int left, int top, int right, int bottom, int flags, int body_colour,
                      int frame_colour, int shadow_colour) {
  if (right - left < 2 || bottom - top < 2) return -1;
  if (flags & kWindowShadow) {
    --right;
    --bottom;
  }
  blank_cut_halves(left, top, right, bottom);
  text_clear_rect(left, top, right, bottom);
  if (flags & kWindowShadow) {
    // The shadow only recolours, so the characters under it stay readable. It starts one row below
    // the top and one column right of the left side, which makes it look offset.
    text_paint_rect(right + 1, top + 1, right + 1, bottom + 1, shadow_colour);
    text_paint_rect(left + 1, bottom + 1, right + 1, bottom + 1, shadow_colour);
  }
  if (flags & kWindowNoFrame) {
    text_paint_rect(left, top, right, bottom, body_colour);
    return 0;
  }
  text_paint_rect(left, top, right, top, frame_colour);
  text_paint_rect(left, top, left, bottom, frame_colour);
  text_paint_rect(left, bottom, right, bottom, frame_colour);
  text_paint_rect(right, top, right, bottom, frame_colour);
  text_paint_rect(left + 1, top + 1, right - 1, bottom - 1, body_colour);
  if (!(flags & kWindowBand)) {
    // Painting the body left its colour current, so the frame's colour is set again before the
    // lines are drawn.
    text_set_color(frame_colour);
    draw_box(left, top, right, bottom, (flags & kWindowRounded) != 0);
  }
  return 0;
}

}  // namespace

void blank_cut_halves(int left, int top, int right, int bottom) {
  auto& text = pc98::machine().text;
  for (int r = top; r <= bottom; ++r) {
    if (left > 1) {
      uint16_t& ch = text.char_at(cell_offset(left - 1, r));
      if (ch >> 8) ch = 0x0020;
    }
    if (right < 80) {
      uint16_t& ch = text.char_at(cell_offset(right + 1, r));
      // Bit 15 marks a right half; in this column its left half lies under the window's last
      // column.
      if ((ch >> 8) & 0x80) ch = 0x0020;
    }
  }
}

// Saves what the window will cover, sets up its output region, then draws it. The bounds passed in
// exclude the shadow; those kept in win include it, so that window_close restores the shadow's
// cells too. Use it on a closed window, since win->save is overwritten.
int window_open(Window* win, int left, int top, int right, int bottom, int flags, int body_colour,
                int frame_colour, int shadow_colour) {
  const int frame_right = right;
  const int frame_bottom = bottom;
  if (flags & kWindowShadow) {
    ++right;
    ++bottom;
  }
  // Neither win nor the screen has been changed yet, so a failed allocation can simply return.
  auto* buffer = static_cast<uint8_t*>(pc98::machine().heap_alloc(save_size(left, top, right, bottom)));
  if (!buffer) return -1;
  buffer[0] = 1;
  win->save = buffer;
  win->left = static_cast<int16_t>(left);
  win->right = static_cast<int16_t>(right);
  win->top = static_cast<int16_t>(top);
  win->bottom = static_cast<int16_t>(bottom);

  TextRegion& r = win->region;
  // Region bounds are 0-based while the arguments are 1-based. For columns 10 to 30 a frameless
  // region spans 9-29, the same cells; a framed one spans 10-28, which is columns 11-29 inside the
  // frame.
  if (flags & kWindowNoFrame) {
    r.left = static_cast<int16_t>(left - 1);
    r.top = static_cast<int16_t>(top - 1);
    r.right = static_cast<int16_t>(frame_right - 1);
    r.bottom = static_cast<int16_t>(frame_bottom - 1);
  } else {
    r.left = static_cast<int16_t>(left);
    r.top = static_cast<int16_t>(top);
    r.right = static_cast<int16_t>(frame_right - 2);
    r.bottom = static_cast<int16_t>(frame_bottom - 2);
  }
  r.column = r.left;
  r.row = r.top;
  r.offset = static_cast<int16_t>(r.top * 160 + r.left * 2);
  r.pending = 0;

  const int h = bottom - top + 1;
  uint8_t* p = buffer + 1;
  // All three blocks are saved before any drawing: the window with its shadow, then the two
  // columns on its left, then the two on its right. window_close reads them back in this order.
  text_save_rect(left, top, right, bottom, p);
  p += static_cast<size_t>(right - left + 1) * static_cast<size_t>(h) * 4;
  const int lc = left_block_column(left);
  text_save_rect(lc, top, lc + 1, bottom, p);
  p += static_cast<size_t>(h) * 8;
  const int rc = right_block_column(right);
  text_save_rect(rc, top, rc + 1, bottom, p);

  window_draw_frame(left, top, right, bottom, flags, body_colour, frame_colour, shadow_colour);
  // Drawing sets the colour of the current region only; the window's own region gets its attribute
  // here.
  window_set_color(win, body_colour);
  return 0;
}

// Recomputes the block positions from the bounds in win, which must be unchanged since
// window_open. Overlapping windows have to be closed last opened first, or an older background is
// put over a newer window. Closing a closed window does nothing.
int window_close(Window* win) {
  if (!win->save) return 0;
  const int left = win->left, top = win->top, right = win->right, bottom = win->bottom;
  if (win->save[0]) {
    const int h = bottom - top + 1;
    const uint8_t* p = win->save + 1;
    text_restore_rect(left, top, right, bottom, p);
    p += static_cast<size_t>(right - left + 1) * static_cast<size_t>(h) * 4;
    const int lc = left_block_column(left);
    text_restore_rect(lc, top, lc + 1, bottom, p);
    p += static_cast<size_t>(h) * 8;
    const int rc = right_block_column(right);
    text_restore_rect(rc, top, rc + 1, bottom, p);
  }
  pc98::machine().heap_free(win->save);
  win->save = nullptr;
  return 0;
}

void window_reset() {
  far_heap = false;
  backup_region = TextRegion{};
  box_set_join(true);
}

void window_use_far(bool flag) {
  if (flag) far_heap = true;
}

void window_set_color(Window* win, int colour) {
  win->region.attribute = static_cast<int16_t>(colour_attribute(colour));
}

void window_enter(Window* win) {
  backup_region = current_region;
  current_region = win->region;
}

// Copying the region back keeps the window's cursor, pending scroll and colour for its next
// output.
void window_leave(Window* win) {
  win->region = current_region;
  current_region = backup_region;
}

void window_puts_at(Window* win, int x, int y, const char* text) {
  window_enter(win);
  region_locate(x, y);
  region_puts(text);
  window_leave(win);
}

// The colour is stored in the window's region, so later output without a colour of its own uses it
// too.
void window_puts_color_at(Window* win, int x, int y, int colour, const char* text) {
  window_set_color(win, colour);
  window_puts_at(win, x, y, text);
}

// Continues at the window's own cursor, where the previous output ended. The returned length is
// that of the text held in the shared format buffer, at most its size less one.
int window_printf(Window* win, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = format_to_buffer(format, args);
  va_end(args);
  window_enter(win);
  region_puts(format_buffer());
  window_leave(win);
  return n;
}

int window_printf_at(Window* win, int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = format_to_buffer(format, args);
  va_end(args);
  window_enter(win);
  region_locate(x, y);
  region_puts(format_buffer());
  window_leave(win);
  return n;
}

int window_printf_color_at(Window* win, int x, int y, int colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = format_to_buffer(format, args);
  va_end(args);
  window_enter(win);
  region_locate(x, y);
  // The current region is the window's at this point, so window_leave stores this colour in the
  // window and it stays for later output.
  text_set_color(colour);
  region_puts(format_buffer());
  window_leave(win);
  return n;
}

// On false, window_open has left win as it was, so the caller has no window to close.
bool dialog_window_open(Window* win, int left, int top, int right, int bottom, int flags,
                        int body_colour, int frame_colour, int shadow_colour) {
  if (window_open(win, left, top, right, bottom, flags, body_colour, frame_colour, shadow_colour) == 0)
    return true;
  list_area_notice(dos::sj("メモリが不足しています"));
  return false;
}

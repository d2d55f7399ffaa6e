// Modes, cursor look, function-key line, colours and rectangle fills.
#include "console/text_screen.h"

#include "console/screen_cursor.h"
#include "platform/machine.h"

int16_t text_rows = 25;
TextRegion current_region;

namespace {

struct ScreenModes {
  bool high_res = false;
  uint8_t crt_mode_byte = 0;
  int cursor_mode = 2;
  int default_cursor_mode = 2;
  // Console bytes as DOS had them before start-up.
  uint8_t saved_fkey_shown = 0;
  uint8_t saved_line_mode = 1;
  uint8_t saved_scroll_last = 23;
};
ScreenModes modes;

// The mode that keeps the line mode DOS was using.
int start_mode() {
  // Matches what text_set_mode stores: a non-zero line mode picks the full row count (31 in high
  // resolution, 25 otherwise), zero the smaller one (25 or 20).
  if (modes.high_res) return modes.saved_line_mode ? 0x10 : 0;
  return modes.saved_line_mode ? 0 : 1;
}

// Bounds are 1-based and inclusive, and reversed bounds fill nothing. With chars false only the
// attributes change and the text stays.
void fill_cells(int x1, int y1, int x2, int y2, bool chars, uint16_t attr) {
  auto& text = pc98::machine().text;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      int off = cell_offset(x, y);
      if (chars) text.char_at(off) = 0x0020;
      text.attr_at(off) = attr;
    }
  }
}

}  // namespace

void text_screen_reset() {
  text_rows = 25;
  current_region = TextRegion{};
  modes = ScreenModes{};
  screen_cursor_home();
  region_output_reset();
}

void text_init() {
  auto& m = pc98::machine();
  modes.high_res = (m.work.bios_053c & 0x80) == 0;
  modes.default_cursor_mode = 2;
  // Both planes live in the machine's text VRAM; on the high-resolution
  // machine they would start at E000h instead of A000h.
  m.crt_set_display_start(0);
  text_cursor(2);
  screen_cursor_home();
  region_output_reset();
  current_region.attribute = 0xE1;
  // These are read before text_set_mode, which overwrites the line mode and scroll limit;
  // start_mode also depends on the saved line mode.
  modes.saved_fkey_shown = m.work.con_fkey_shown;
  modes.saved_line_mode = m.work.con_line_mode;
  modes.saved_scroll_last = m.work.con_scroll_last;
  text_set_mode(start_mode());
}

void text_term() {
  auto& m = pc98::machine();
  text_set_mode(start_mode());
  // The mode change above rewrites the line mode and scroll limit, so the saved DOS values can
  // only go back after it.
  m.work.con_fkey_shown = modes.saved_fkey_shown;
  m.work.con_line_mode = modes.saved_line_mode;
  m.work.con_scroll_last = modes.saved_scroll_last;
  if (modes.saved_fkey_shown) fkey_line(true);
}

void text_set_mode(int mode) {
  auto& m = pc98::machine();
  modes.crt_mode_byte = static_cast<uint8_t>(modes.high_res ? (mode & 0x10) : (mode & 0x01));
  m.crt_set_mode(modes.crt_mode_byte);
  if (modes.crt_mode_byte & 0x10) {
    text_rows = 31;
    m.crt_set_display_start(0);
  } else if (modes.crt_mode_byte & 0x01) {
    text_rows = 20;
  } else {
    text_rows = 25;
  }
  text_cursor(modes.default_cursor_mode);
  if (m.work.bios_0458 & 0x80) m.crt_function_2a(0);

  // The region becomes the whole screen with its cursor at the top-left. The attribute is left
  // alone, so the current colour outlives a mode change.
  current_region.left = 0;
  current_region.top = 0;
  current_region.right = 79;
  current_region.bottom = static_cast<int16_t>(text_rows - 1);
  current_region.column = 0;
  current_region.row = 0;
  current_region.offset = 0;
  current_region.pending = 0;

  bool full_lines = modes.high_res ? text_rows == 31 : text_rows == 25;
  m.work.con_line_mode = full_lines ? 1 : 0;
  // A 0-based row, one less when the function-key line takes the bottom row: with 25 rows, 23
  // instead of 24.
  m.work.con_scroll_last =
      static_cast<uint8_t>(m.work.con_fkey_shown ? text_rows - 2 : text_rows - 1);
}

void text_cursor(int mode) {
  auto& m = pc98::machine();
  // Only the low two bits count: 0 and 1 hide the cursor, 2 and 3 show it and hand bit 0 to the
  // blink call.
  modes.cursor_mode = mode & 3;
  if (modes.cursor_mode >= 2) {
    m.crt_cursor_blink(static_cast<uint8_t>(modes.cursor_mode & 1));
    m.crt_cursor_show();
  } else {
    m.crt_cursor_hide();
  }
}

void fkey_line(bool show) {
  // The console acts on the sequence at once: the error stream is unbuffered.
  const char* seq = show ? "\x1b[>1l" : "\x1b[>1h";
  pc98::machine().console_error_write(seq, 5);
}

// The low three bits move to bits 5-7, the high nibble to bits 1-4, and bit 0 is set: 0x07 gives
// 0xE1, the start-up attribute, and 0x17 gives 0xE3.
uint16_t colour_attribute(int code) {
  return static_cast<uint16_t>(((code & 7) << 5) | ((code & 0xF0) >> 3) | 1);
}

void text_set_color(int code) { current_region.attribute = static_cast<int16_t>(colour_attribute(code)); }

void text_clear() {
  fill_cells(1, 1, 80, text_rows, true, static_cast<uint16_t>(current_region.attribute & 0xFF));
  text_locate(1, 1);
}

void text_clear_rect(int x1, int y1, int x2, int y2) {
  fill_cells(x1, y1, x2, y2, true, static_cast<uint16_t>(current_region.attribute & 0xFF));
}

// Recolours cells without touching their characters and leaves code as the current region's
// colour; an empty rectangle returns before that change.
void text_paint_rect(int x1, int y1, int x2, int y2, int code) {
  if (x2 < x1 || y2 < y1) return;
  text_set_color(code);
  fill_cells(x1, y1, x2, y2, false, static_cast<uint16_t>(current_region.attribute & 0xFF));
}

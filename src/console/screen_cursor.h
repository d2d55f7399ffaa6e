// The screen cursor and the formatting buffer, shared by the console's own
// files; callers outside the console use the calls of text_screen.h.
#pragma once

#include <cstdarg>
#include <cstdint>

struct ScreenCursor {
  int16_t column = 0;  // 0-79
  int16_t row = 0;     // 0 to text_rows - 1
  int16_t offset = 0;  // row * 160 + column * 2
  bool pending_scroll = false;
  uint8_t lead = 0;    // pending Shift-JIS lead byte, 0 when none
};

extern ScreenCursor screen_cursor;

// Start-up state of both cursors' pending lead bytes and the screen cursor.
void screen_cursor_home();
void region_output_reset();

// One buffer of 512 bytes for every formatted output call; longer output is
// cut at 511 bytes. Returns the number of bytes placed in the buffer.
constexpr int kFormatBufferSize = 512;
int format_to_buffer(const char* format, va_list args);
const char* format_buffer();

// VRAM cell access by 1-based column and row.
inline int cell_offset(int column, int row) { return (row - 1) * 160 + (column - 1) * 2; }

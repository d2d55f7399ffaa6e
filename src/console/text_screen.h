// The text screen: Shift-JIS output straight into text VRAM, the screen
// cursor, the current output region, colours and the console switches.
// Positions are 1-based (columns 1-80, rows 1-text_rows).
#pragma once

#include <cstdint>

#include "platform/sjis_cells.h"

// The current output region: nine 16-bit words, copied whole by windows.
struct TextRegion {
  int16_t left = 0;       // 0-based, inclusive
  int16_t top = 0;
  int16_t right = 79;
  int16_t bottom = 24;
  int16_t column = 0;     // region cursor, 0-based, absolute
  int16_t row = 0;
  int16_t offset = 0;     // row * 160 + column * 2
  int16_t pending = 0;    // pending-scroll flag of the region cursor
  int16_t attribute = 0xE1;  // low byte: the attribute written with every character
};

// Number of text rows: 25, or 20 in the 20-line mode.
extern int16_t text_rows;
// The current output region (the whole screen outside windows).
extern TextRegion current_region;

// The state of the run's start: 25 rows, the whole screen, white text.
void text_screen_reset();
void text_init();
void text_term();
void text_set_mode(int mode);

void text_cursor(int mode);
void fkey_line(bool show);

void text_locate(int x, int y);
void text_putc(int c);
void text_puts(const char* s);
int text_printf_at(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The text as it stands at (x, y): text_locate, then text_puts.
void text_puts_at(int x, int y, const char* s);
// The same for at most n bytes of s, fewer at a zero byte.
void text_putn_at(int x, int y, const char* s, int n);
void text_spaces(int n);

void text_set_color(int code);
void text_clear();
void text_clear_rect(int x1, int y1, int x2, int y2);
void text_paint_rect(int x1, int y1, int x2, int y2, int code);

using pc98::jis_to_sjis;
using pc98::sjis_to_jis;

// The attribute byte of a colour code.
uint16_t colour_attribute(int code);

// The graphics layer: the LIO routines drawing straight into the machine's
// planes and palette. Colour numbers 0-15; palette values 12-bit 0xGRB.
#pragma once

#include <cstdint>

enum LineKind : int { kLine = 0, kBox = 1, kFilledBox = 2 };

// 0 when the work block cannot be had, 1 when set up (normal mode).
int graphics_init(int flags, int paint_size = 1024);
void graphics_term();
// The routines as before graphics_init; the work block belongs to the
// machine, which gives it back.
void graphics_reset();

// One 640x400 page is all there is; a new screen setting also gives the
// whole screen back to drawing.
void lio_screen(int mode, int sw, int active_page, int display_pages);
// Clips every drawing routine but lio_cls to the rectangle; fills it with the
// area colour and draws the border colour just around it (0xFF: neither).
void lio_view(int x1, int y1, int x2, int y2, int area_colour, int border_colour);
void lio_color1(int background, int border, int foreground, int palette_mode);
void lio_color2(int entry, uint16_t colour);
void lio_cls();
// Colour 0xFF in lio_pset and lio_line draws in the foreground colour.
void lio_pset(int x, int y, int colour);
// Style switch 1 with kind 2: `style` is the second colour byte (the inside
// of the box; `colour` draws its edge).
void lio_line(int x1, int y1, int x2, int y2, int colour, int kind, int style_switch = 0,
              int style = 0);
void lio_paint(int x, int y, int paint_colour, int border_colour);
// As lio_paint, with a tile instead of one colour: rows of four bytes (planes
// 0-3, most significant bit leftmost), tile_length bytes in all (at most 255),
// repeated every 8 dots across and every row count down the screen.
void lio_paint_tile(int x, int y, int tile_length, const uint8_t* tile, int border_colour);
// Images: a width word, a height word, then per row the bytes of planes 0-3
// (bit p of the colour number), ceil(width / 8) bytes each, most significant
// bit leftmost. A buffer shorter than its image is left alone.
void lio_get(int x1, int y1, int x2, int y2, uint8_t* buffer, int length);
// Mode 0 sets the dots, 1 sets them inverted, 2 ORs, 3 ANDs, 4 XORs them with
// the screen. Colour switch 1 draws non-zero dots in the foreground colour and
// the others in the background colour.
void lio_put(int x, int y, const uint8_t* buffer, int length, int mode, int colour_switch,
             int foreground, int background);
// The colour number of a dot; -1 outside the view.
int lio_point(int x, int y);
// Table 0 is the standard palette; table 1 swaps bright and dark colours.
extern const uint16_t lio_palette_tables[2][16];
void load_palette_table(int table);
void detect_16_colors();

// Whether the machine keeps colour 8 in a dot (set by detect_16_colors).
bool graphics_16_colors();

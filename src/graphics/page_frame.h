// Palettes, the open-book page frame, the title screen, the built-in
// pictures and the direct plane and palette access for picture files.
#pragma once

#include <cstdint>

void palette_standard();
void palette_black();
void draw_page_frame();
void title_screen();

void draw_title_banner(int x, int y);
void draw_circle_banner(int x, int y);
void draw_poet(int x, int y);
void draw_poet_detail(int x, int y);
void draw_poet_dozing(int x, int y);
void draw_bubble(int x, int y);

void analog_setup();
extern void (*plane_write)(int plane, int offset, uint8_t byte);
extern uint8_t (*plane_read)(int plane, int offset);
extern void (*palette_set)(int entry, int red, int green, int blue);

// Rectangles of the text screen and output through the current region.
#pragma once

#include <cstdint>

int text_move_rect(int x1, int y1, int x2, int y2, int x, int y);
void text_scroll_rect(int x1, int y1, int x2, int y2, int n);
int text_save_rect(int x1, int y1, int x2, int y2, uint16_t* buffer);
int text_restore_rect(int x1, int y1, int x2, int y2, const uint16_t* buffer);
char* text_read(int x, int y, int n, char* buffer);

void region_locate(int x, int y);
void region_puts(const char* s);
void text_clear_region();

// Rectangles of text VRAM: move, scroll, save, restore and read back.
#pragma once

int text_move_rect(int x1, int y1, int x2, int y2, int x, int y);
void text_scroll_rect(int x1, int y1, int x2, int y2, int n);
// Buffer layout per row: its character words, then its attribute words
// (low byte first), 4 bytes a cell.
int text_save_rect(int x1, int y1, int x2, int y2, void* buffer);
int text_restore_rect(int x1, int y1, int x2, int y2, const void* buffer);
char* text_read(int x, int y, int n, char* buffer);

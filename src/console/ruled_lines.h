// Ruled lines and boxes in text VRAM, joined onto lines already there.
#pragma once

int draw_box(int left, int top, int right, int bottom, bool rounded);
void box_hline(int row, int first, int last, int style);
void box_vline(int column, int first, int last);
void box_set_join(bool join);

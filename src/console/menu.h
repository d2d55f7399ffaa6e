// The vertical menu: a coloured bar over lines already written.
#pragma once

#include <cstdint>

void menu_select(int16_t* selection, int count, int left, int right, int first_row, int row_step,
                 int normal_colour, int bar_colour);

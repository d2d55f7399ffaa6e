// Output through the current region: the whole screen outside windows, a
// window's interior inside one.
#pragma once

void region_locate(int x, int y);
void region_puts(const char* s);
void text_clear_region();

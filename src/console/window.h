// Pop-up windows with saved background, and the dialogs that open them.
#pragma once

#include <cstdint>

#include "console/text_screen.h"

enum WindowFlags : int {
  kWindowRounded = 1,
  kWindowBand = 2,
  kWindowNoFrame = 4,
  kWindowShadow = 8,
};

struct Window {
  int16_t left = 0;
  int16_t right = 0;
  int16_t top = 0;
  int16_t bottom = 0;
  TextRegion region;
  uint8_t* save = nullptr;  // save-under buffer; null while closed
};

// 0 when open, -1 when the save-under buffer cannot be had (screen untouched).
int window_open(Window* win, int left, int top, int right, int bottom, int flags,
                int body_colour, int frame_colour = 0, int shadow_colour = 0);
int window_close(Window* win);
// No window entered, the near heap, ruled lines joined.
void window_reset();
void window_use_far(bool flag);
void window_set_color(Window* win, int colour);
void window_enter(Window* win);
void window_leave(Window* win);
void window_puts_at(Window* win, int x, int y, const char* text);
void window_puts_color_at(Window* win, int x, int y, int colour, const char* text);
int window_printf(Window* win, const char* format, ...) __attribute__((format(printf, 2, 3)));
int window_printf_at(Window* win, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int window_printf_color_at(Window* win, int x, int y, int colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

// Blanks the halves of double-width characters that the sides of a
// window at these cells would cut, so no half character stands beside it.
void blank_cut_halves(int left, int top, int right, int bottom);

// Opens a dialog's window; when it cannot be opened, says so in the list
// area, waits for a key and returns false: the dialog then ends as if its
// cancel item had been chosen.
bool dialog_window_open(Window* win, int left, int top, int right, int bottom, int flags,
                        int body_colour, int frame_colour = 0, int shadow_colour = 0);

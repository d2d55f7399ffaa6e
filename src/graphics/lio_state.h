// What the LIO routines share: the work block, the view port, the default
// colours and the screen setting, and the dot primitives they all draw with.
#pragma once

#include <cstdint>

struct LioState {
  void* work_block = nullptr;  // reserved from the machine's heap for the run
  bool far_block = false;
  uint16_t paint_size = 1024;
  bool sixteen_colours = false;

  // View port, inclusive; every drawing routine except lio_cls clips to it.
  int view_x1 = 0, view_y1 = 0, view_x2 = 639, view_y2 = 399;

  uint8_t background = 0, border = 0, foreground = 7;
  uint8_t screen_mode = 3, screen_switch = 0, active_page = 0, display_pages = 1;
};

extern LioState lio_state;

void lio_reset_view();
// The colour number as a dot keeps it (no intensity plane: bit 3 is lost).
int lio_kept_colour(int colour);
bool lio_in_view(int x, int y);
// One dot, clipped to the view port.
void lio_plot(int x, int y, int colour);
// Dots x1..x2 of row y, clipped to the view port.
void lio_span(int x1, int x2, int y, int colour);

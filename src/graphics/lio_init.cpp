// Setting the graphics up and releasing it; the colour-depth probe.
#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

LioState lio_state;

namespace {
// The part of the work block that is not the paint buffer.
constexpr size_t kWorkBlockBase = 0x1410;
constexpr int kPaintSizeDefault = 1024;
}  // namespace

int graphics_init(int flags, int paint_size) {
  bool far_block = (flags & 1) != 0;
  uint16_t size = (flags & 2) ? static_cast<uint16_t>(paint_size)
                              : static_cast<uint16_t>(kPaintSizeDefault);

  void* block = pc98::machine().heap_alloc(kWorkBlockBase + size);
  if (!block) return 0;
  // An earlier block is not freed here: it may belong to an earlier machine
  // (tests run the program more than once), whose heap the new block reuses.
  lio_state.work_block = block;
  lio_state.far_block = far_block;
  lio_state.paint_size = size;

  // What the routines start from once initialised.
  lio_reset_view();
  lio_state.background = 0;
  lio_state.border = 0;
  lio_state.foreground = 7;

  detect_16_colors();
  lio_screen(3, 0, 0, 1);
  if (lio_state.sixteen_colours) load_palette_table(0);
  return 1;
}

void graphics_reset() { lio_state = LioState{}; }

void graphics_term() {
  pc98::machine().heap_free(lio_state.work_block);
  lio_state.work_block = nullptr;
}

void detect_16_colors() {
  lio_color1(0, 0, 7, 2);
  lio_pset(0, 0, 8);
  lio_state.sixteen_colours = lio_point(0, 0) == 8;
  lio_pset(0, 0, 0);
  if (!lio_state.sixteen_colours) lio_color1(0, 0, 7, 0);
}

bool graphics_16_colors() { return lio_state.sixteen_colours; }

void lio_screen(int mode, int sw, int active_page, int display_pages) {
  lio_state.screen_mode = static_cast<uint8_t>(mode);
  lio_state.screen_switch = static_cast<uint8_t>(sw);
  lio_state.active_page = static_cast<uint8_t>(active_page);
  lio_state.display_pages = static_cast<uint8_t>(display_pages);
  // A new screen setting draws on the whole screen again.
  lio_reset_view();
}

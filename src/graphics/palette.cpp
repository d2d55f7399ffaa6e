// The two fixed palettes.
#include "graphics/palette.h"

#include "graphics/lio.h"

// Called after draw_page_frame, which leaves the palette black, to make the book visible.
void palette_standard() {
  for (int i = 0; i < 16; ++i) lio_color2(i, lio_palette_tables[0][i]);
}

void palette_black() {
  for (int i = 0; i < 16; ++i) lio_color2(i, 0x000);
}

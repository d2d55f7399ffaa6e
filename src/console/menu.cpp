/*
 * Moves a bar over lines already on the screen until return is pressed, the one key that ends the
 * loop, and leaves the choice in *selection.
 */
#include "console/menu.h"

#include "console/keyboard.h"
#include "console/screen_keys.h"
#include "console/text_screen.h"
#include "console/window.h"

void menu_select(int16_t* selection, int count, int left, int right, int first_row, int row_step,
                 int normal_colour, int bar_colour) {
  const ScreenKeys keys(kMenuKeys);
  if (*selection < 1 || *selection > count) *selection = 1;
  for (;;) {
    text_cursor(1);
    const int row = first_row + (*selection - 1) * row_step;
    text_paint_rect(left, row, right, row, bar_colour);
    const int key = read_key() & 0xFF;
    // Comes before the key is acted on, while row still belongs to the old selection; it also
    // leaves no bar behind on return.
    text_paint_rect(left, row, right, row, normal_colour);
    switch (key) {
      // Both directions wrap: with four items, down from 4 gives 1 and up from 1 gives 4.
      case kKeyDown:
      case kKeyLeft:
        *selection = static_cast<int16_t>(*selection >= count ? 1 : *selection + 1);
        break;
      case kKeyUp:
      case kKeyRight:
        *selection = static_cast<int16_t>(*selection <= 1 ? count : *selection - 1);
        break;
      case kKeyReturn:
        return;
      default:
        break;
    }
  }
}

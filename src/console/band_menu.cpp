/*
 * Runs one modal choice from start to end: the window is opened, filled and handed to menu_select,
 * then closed with the normal colour set.
 */
#include "console/band_menu.h"

#include "console/colour_codes.h"
#include "console/menu.h"
#include "console/text_screen.h"
#include "console/window.h"

int band_menu(int left, int top, int right, int bottom, const std::vector<std::string>& items,
              int item_column) {
  Window win;
  if (!dialog_window_open(&win, left, top, right, bottom, kWindowBand, kColourWindow, kColourBand))
    return 0;
  text_set_color(kColourWindow);
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i)
    window_puts_at(&win, item_column, i + 1, items[static_cast<size_t>(i)].c_str());
  int16_t selection = 1;
  // The bar counts in screen cells, not window cells: with top 17, item 1 lies on row 18 and item
  // 2 on row 19.
  menu_select(&selection, count, left + 1, right - 1, top + 1, 1, kColourWindow, kColourBar);
  window_close(&win);
  text_set_color(kColourNormal);
  return selection;
}

// The title screen: the book, the two banners and the panel behind the
// file list on the right page.
#include "graphics/title_screen.h"

#include "console/text_screen.h"
#include "graphics/builtin_pictures.h"
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "graphics/palette.h"

void title_screen() {
  text_clear();
  draw_page_frame();
  palette_standard();
  draw_title_banner(215, 90);
  draw_circle_banner(115, 55);
  lio_line(355, 40, 580, 355, 6, kFilledBox, 1, 0);
}

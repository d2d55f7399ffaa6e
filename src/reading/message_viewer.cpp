#include "reading/message_viewer.h"

#include <cstddef>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "reading/log_keys.h"
#include "reading/message_list.h"
#include "run_state/position_table.h"
#include "vertical/color_settings.h"
#include "vertical/message_page.h"
#include "vertical/page_grid.h"

namespace {

// The panel behind the list, and behind a page the same panel in the
// page's background colour with the spine line down its middle.
void draw_list_panel() { lio_line(60, 29, 593, 354, 6, kFilledBox, 1, 0); }
void draw_page_panel() {
  lio_line(60, 29, 593, 354, 10, kFilledBox, 1, 10);
  lio_line(323, 23, 323, 378, 15, kLine);
}

void show_title_row(const LogMessage& message) {
  text_set_color(kColourTitleCyan);
  text_printf_at(1, 25, dos::sj("★タイトル：%s"), message.title);
  text_paint_rect(1, 25, 12, 25, kColourTitleGreen);
  text_set_color(kColourNormal);
  text_locate(61, 25);
  text_spaces(17);
  text_puts_at(62, 25, dos::sj("ESC:中止 ANY:次頁"));
}

// "次頁あり" down the inner margin while the message may go on.
void show_more_mark() {
  static const char* const more[] = {"次 ", "頁 ", "あ ", "り "};
  text_set_color(kColourNormal);
  for (int i = 0; i < 4; ++i) text_puts_at(2, 20 + i, dos::sj(page_more ? more[i] : "　 "));
}

// Shows the pages of the message from the log's position until a key
// leaves it: ESC at once, any other key after the last page.
void read_message(dos::File& log) {
  const ScreenKeys keys(kMessagePageKeys);
  for (;;) {
    build_message_page(log);
    page_show();
    show_more_mark();
    const int key = read_key();
    if (key == kKeyEsc) break;
    text_clear_rect(1, 3, 80, 24);
    if (!page_more) break;
  }
  page_more = true;
}

}  // namespace

void message_viewer(dos::File& log) {
  text_set_color(kColourNormal);
  text_clear_region();
  draw_page_frame();
  palette_apply();
  text_clear_region();
  for (;;) {
    text_clear_region();
    draw_list_panel();
    const int number = message_list(log);
    text_locate(9, 25);
    text_spaces(66);
    if (number == 0) return;

    text_clear_region();
    text_set_color(kColourNormal);
    log.seek(position_table[static_cast<size_t>(number)], SEEK_SET);
    draw_page_panel();
    show_title_row(message_record(number));
    read_message(log);
  }
}

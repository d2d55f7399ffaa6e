/*
 * Draws a message over a fixed rectangle of the text screen, blocks until a key is read, then
 * blanks the rectangle or puts its saved contents back.
 */
#include "logs/list_area_notice.h"

#include <cstdint>
#include <vector>

#include "console/keyboard.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"

namespace {
constexpr int kLeft = 46, kTop = 4, kRight = 73, kBottom = 22;
}

void list_area_notice(const char* message, bool keep_beneath) {
  std::vector<uint16_t> beneath;
  if (keep_beneath) {
    // Both edges are inclusive: 28 columns by 19 rows, two values a cell, makes 1064.
    beneath.resize(static_cast<size_t>((kRight - kLeft + 1) * (kBottom - kTop + 1) * 2));
    text_save_rect(kLeft, kTop, kRight, kBottom, beneath.data());
  }
  text_set_color(6);
  text_clear_rect(kLeft, kTop, kRight, kBottom);
  text_locate(47, 12);
  text_puts(message);
  text_locate(47, 14);
  text_puts(dos::sj("何かキーを押してください"));
  text_set_color(7);
  read_key();
  if (keep_beneath)
    text_restore_rect(kLeft, kTop, kRight, kBottom, beneath.data());
  else
    text_clear_rect(kLeft, kTop, kRight, kBottom);
}

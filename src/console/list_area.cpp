/*
 * Puts messages in the list area and waits for a key. The notice overloads all end in the one
 * taking a vector, which saves the cells if asked, clears, writes, waits, and then restores or
 * clears again.
 */
#include "console/list_area.h"

#include <cstdint>
#include <string>
#include <vector>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/screen_keys.h"
#include "console/text_blocks.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"

namespace {
constexpr int kNoticeRow = 12;
}

void list_area_clear() { text_clear_rect(kListAreaLeft, kListAreaTop, kListAreaRight, kListAreaBottom); }

void list_area_wait(int row) {
  text_locate(kListAreaTextColumn, row);
  text_puts(dos::sj("何かキーを押してください"));
  // Lives until the function returns, so F1 during the wait shows this page and the caller's page
  // is back in force afterwards.
  const ScreenKeys keys(kAnyKeyKeys);
  read_key();
}

void list_area_notice(std::initializer_list<const char*> lines, int first_row, AfterNotice after) {
  list_area_notice(std::vector<std::string>(lines.begin(), lines.end()), first_row, after);
}

void list_area_notice(const std::vector<std::string>& lines, int first_row, AfterNotice after) {
  std::vector<uint16_t> beneath;
  if (after == AfterNotice::restore) {
    beneath.resize(static_cast<size_t>((kListAreaRight - kListAreaLeft + 1) *
                                       (kListAreaBottom - kListAreaTop + 1) * 2));
    // Has to happen before the clear below, which wipes the cells being saved.
    text_save_rect(kListAreaLeft, kListAreaTop, kListAreaRight, kListAreaBottom, beneath.data());
  }
  text_set_color(kColourMessage);
  list_area_clear();
  int row = first_row;
  for (const std::string& line : lines) {
    text_locate(kListAreaTextColumn, row++);
    text_puts(line.c_str());
  }
  // The loop leaves row one past the last line, so a single line on row 12 gets its prompt on row
  // 14.
  text_locate(kListAreaTextColumn, row + 1);
  text_puts(dos::sj("何かキーを押してください"));
  // Set before the wait so that the closing clear uses the normal colour and the caller does not
  // inherit the message colour.
  text_set_color(kColourNormal);
  const ScreenKeys keys(kAnyKeyKeys);
  read_key();
  if (after == AfterNotice::restore)
    text_restore_rect(kListAreaLeft, kListAreaTop, kListAreaRight, kListAreaBottom, beneath.data());
  else
    list_area_clear();
}

void list_area_notice(const char* message, AfterNotice after) {
  list_area_notice({message}, kNoticeRow, after);
}

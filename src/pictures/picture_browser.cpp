/*
 * Lets the user pick one tagged haiku of a collection from a scrolling list. One pass over the
 * file stores the offset of each tag line in the shared position_table; afterwards rows, pages and
 * the chosen haiku are read afresh by seeking to those offsets. The file must therefore stay open
 * and the table unchanged while the list is up. ListWidget keeps the selection and calls back to
 * draw, while the key loop paints the bar and moves it.
 */
#include "pictures/picture_browser.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_widget.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "logs/collection_lines.h"
#include "pictures/picture_haiku.h"
#include "pictures/picture_keys.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "run_state/position_table.h"
#include "run_state/run_paths.h"

namespace {

constexpr int kLineBuffer = 81;  // at most 80 bytes a read
constexpr size_t kEntryMax = 64;
constexpr int kListColumn = 9;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 22;
constexpr int kPageRows = kLastRow - kFirstRow + 1;
constexpr int kBarLast = 74;

// The tag line and the haiku line of tag `k` into `line`: the second read
// overwrites the first (a tag on the last line stays as it is).
void read_tagged(dos::File& file, int k, char* line, char* tag = nullptr) {
  file.seek(position_table[static_cast<size_t>(k)], SEEK_SET);
  // An unreadable tag line becomes an empty string, so the text of the entry read before does not
  // show again.
  if (!file.gets(line, kLineBuffer)) line[0] = '\0';
  // Copied before the next read, which reuses the same buffer.
  if (tag) std::strcpy(tag, line);
  file.gets(line, kLineBuffer);
}

// Entry k alone on a row of the list.
void list_row(dos::File& file, char* line, char* entry, int row, int k) {
  text_locate(kListColumn, row);
  // Blanks the row first, or a shorter entry would leave the end of a longer one standing.
  text_spaces(65);
  read_tagged(file, k, line);
  picture_list_entry(line, entry);
  text_puts_at(kListColumn, row, entry);
}

void wait_message() {
  text_set_color(kColourNormal);
  text_clear_rect(46, 4, 73, 22);
  text_set_color(kColourWait);
  text_locate(49, 12);
  text_spaces(22);
  text_puts_at(50, 12, dos::sj("少々お待ちください..."));
  text_set_color(kColourNormal);
}

void no_pictures_message() {
  text_clear_rect(46, 4, 73, 22);
  text_locate(48, 11);
  text_spaces(23);
  text_puts_at(49, 11, dos::sj("画像付俳句はありません"));
  text_locate(48, 13);
  text_spaces(23);
  text_puts_at(49, 13, dos::sj("何かキーを押して下さい"));
  const ScreenKeys keys(kAnyKeyKeys);
  read_key();
}

}  // namespace

void picture_list_entry(const char* haiku_line, char* entry) {
  const std::string text = list_display_text(haiku_line);
  // string::copy writes no terminating zero, so it is added by hand. The caller's buffer needs
  // kEntryMax + 1 = 65 bytes for the longest entry.
  text.copy(entry, text.size());
  entry[text.size()] = '\0';
}

void picture_list_page(dos::File& file, char* line, char* entry, int column, int first_row,
                       int first, int last) {
  text_set_color(kColourNormal);
  text_clear_rect(9, 3, 75, 22);
  // Stops at the last entry or after 20 rows, whichever comes first: first 40 and last 45 draw six
  // rows and leave the rest of the cleared list blank.
  for (int n = 0; first + n <= last && n < kPageRows; ++n) {
    read_tagged(file, first + n, line);
    picture_list_entry(line, entry);
    text_puts_at(column, first_row + n, entry);
  }
}

void picture_browser_help() {
  text_locate(1, 25);
  text_spaces(79);
  text_puts_at(12, 25, dos::sj("     Rup/Rdown↑↓:選択          CR:決定          ESC:中止           "));
}

int picture_browser() {
  wait_message();
  dos::File file;
  // The return value is 0 on every path, so the caller cannot tell a missing file or an empty list
  // from ESC.
  if (!file.open(chosen_path, "rt")) return 0;

  char line[kLineBuffer];
  char tag[kLineBuffer];
  char entry[kEntryMax + 1];
  int count = 0;
  for (;;) {
    // Taken before the read, so that it is the start of the tag line and a later seek finds the
    // tag and the haiku after it.
    const int64_t at = file.tell();
    if (!file.gets(line, kLineBuffer)) break;
    if (!is_picture_tag_line(line)) continue;
    // Room for index `count` is asked for before that index is written.
    position_table_reserve(static_cast<size_t>(count));
    position_table[static_cast<size_t>(count++)] = at;
  }
  // Leaving here means the list below has at least one entry and `last` is 0 or more.
  if (count == 0) {
    no_pictures_message();
    return 0;
  }
  const int last = count - 1;

  text_clear_region();
  lio_line(60, 29, 593, 354, 6, kFilledBox, 1, 0);
  text_clear_rect(9, 3, 75, 22);
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    text_locate(kListColumn, row);
    text_spaces(67);
  }
  picture_list_page(file, line, entry, kListColumn, kFirstRow, 0, last);
  picture_browser_help();
  // Both callbacks hold references to `file`, `line` and `entry`, which are declared earlier and
  // so outlive the widget. The widget passes entry then row, while list_row takes row then entry.
  ListWidget haiku({kListColumn, kFirstRow, kBarLast, kLastRow}, 0, last, ListWidget::PageFrom::selected,
                   [&](int k, int row) { list_row(file, line, entry, row, k); },
                   [&](int first) { picture_list_page(file, line, entry, kListColumn, kFirstRow, first, last); });
  const ScreenKeys keys(kPictureListKeys);

  for (;;) {
    // The bar stands only while a key is awaited. It is taken off before the key is acted on,
    // because haiku.row() may name another row after a move.
    text_paint_rect(kListColumn, haiku.row(), kBarLast, haiku.row(), kColourBar);
    const int key = read_key();
    text_paint_rect(kListColumn, haiku.row(), kBarLast, haiku.row(), kColourNormal);
    switch (key) {
      case kKeyEsc:
        return 0;
      case kKeyDown:
        haiku.down();
        break;
      case kKeyUp:
        haiku.up();
        break;
      case kKeyRollUp:
        haiku.roll_up();
        break;
      case kKeyRollDown:
        haiku.roll_down();
        break;
      case kKeyReturn:
        // Needs the separate `tag` buffer: both lines are handed on together, and `line` ends up
        // holding the haiku.
        read_tagged(file, haiku.selected(), line, tag);
        show_picture_haiku(tag, line);
        break;
      default:
        break;
    }
    text_set_color(kColourNormal);
  }
}

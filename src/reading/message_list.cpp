/*
 * Runs the message list: up and down move a bar over the messages, left and right pick a command,
 * and Return carries it out. Selection, row, window end and display mode live in globals, so a
 * later call resumes at the same place. message_list returns the number of the message to read, or
 * 0 to leave; switching the display and extracting haiku stay inside its loop.
 */
#include "reading/message_list.h"

#include <cstddef>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_widget.h"
#include "console/text_screen.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "reading/haiku_question.h"
#include "reading/log_keys.h"

// These starting values match message_list_reset; change both together.
int list_selected = 1;
int list_row = 3;
// One past the last message number the window has room for: with 20 rows and message 1 on top it
// is 21.
int list_bottom = 21;
ListMode list_mode = ListMode::tag_and_number;

namespace {

constexpr int kFirstRow = 3;
constexpr int kLastRow = 22;
constexpr int kRowsShown = kLastRow - kFirstRow + 1;
constexpr int kCommandRow = 25;

// The command items, 16 columns apart, each 8 columns wide.
enum Command : int { kLeave = 0, kSwitch = 1, kExtract = 2, kRead = 3 };
constexpr int kCommandCount = 4;
constexpr const char* kCommands[kCommandCount] = {"終　　了", "表示切替", "俳句抽出", "縦書閲覧"};
// Item 3 starts at column 12 + 48 = 60 and is painted to column 67.
int command_column(int item) { return 12 + 16 * item; }

void paint_command(int item, int code) {
  text_paint_rect(command_column(item), kCommandRow, command_column(item) + 7, kCommandRow, code);
}

// The row in its column colours: first field, second field, title.
void paint_row(int row) {
  text_paint_rect(9, row, 17, row, kColourGreen);
  text_paint_rect(18, row, 26, row, kColourCyan);
  text_paint_rect(27, row, 74, row, kColourNormal);
}

void draw_row(int number, int row) {
  const LogMessage message = message_record(number);
  text_set_color(kColourNormal);
  // Blanks columns 9 to 74 first, so a shorter field leaves nothing of the old row behind.
  text_locate(9, row);
  text_spaces(66);
  text_set_color(kColourGreen);
  text_puts_at(9, row, list_mode == ListMode::tag_and_number ? message.tag : message.date);
  text_set_color(kColourCyan);
  text_puts_at(18, row, list_mode == ListMode::tag_and_number ? message.number : message.sender);
  text_set_color(kColourNormal);
  text_puts_at(27, row, message.title);
}

}  // namespace

void message_list_reset() {
  list_selected = 1;
  list_row = kFirstRow;
  list_bottom = 1 + kRowsShown;
}

void list_mode_reset() { list_mode = ListMode::tag_and_number; }

// Draws from list_bottom, not from the selection, so list_bottom must be current. At 24 the top
// message is 4; a short log ends the loop early and leaves the lower rows blank.
void message_list_draw() {
  text_clear_rect(1, kFirstRow, 80, 24);
  const int first = list_bottom - kRowsShown;
  for (int i = 0; i < kRowsShown && first + i <= message_count; ++i) draw_row(first + i, kFirstRow + i);
}

int message_list(dos::File& log) {
  // An empty log returns at once, without waiting for a key or touching the saved position.
  if (message_count < 1) {
    text_set_color(kColourNormal);
    text_puts_at(35, 11, dos::sj("メッセージがありません"));
    return 0;
  }
  text_set_color(kColourNormal);
  text_locate(1, kCommandRow);
  text_spaces(79);
  for (int i = 0; i < kCommandCount; ++i) text_puts_at(command_column(i), kCommandRow, dos::sj(kCommands[i]));
  // Unlike the selected message, the command is not remembered: each call starts on reading.
  int command = kRead;
  message_list_draw();

  // The list comes back where it was left: the bar and its row are kept
  // between calls, and the rows shown follow from them.
  ListWidget messages({9, kFirstRow, 74, kLastRow}, 1, message_count, ListWidget::PageFrom::selected, draw_row);
  messages.place(list_selected, list_row);
  const ScreenKeys keys(kMessageListKeys);
  for (;;) {
    text_paint_rect(9, list_row, 74, list_row, kColourBar);
    paint_command(command, kColourBar);
    const int key = read_key();
    // Takes the bar off before the key is handled, since list_row may change; the top of the loop
    // paints it again.
    paint_row(list_row);
    switch (key) {
      case kKeyUp:
      case kKeyDown:
        // The globals follow the widget only when it reports a move. With message 4 on top,
        // list_bottom becomes 24, and a full redraw shows the same rows.
        if (key == kKeyUp ? messages.up() : messages.down()) {
          list_selected = messages.selected();
          list_row = messages.row();
          list_bottom = messages.top() + kRowsShown;
        }
        break;
      case kKeyRight:
        // The old item loses its bar here, because the loop top highlights only the new one. Both
        // directions wrap around.
        paint_command(command, kColourNormal);
        command = command == kCommandCount - 1 ? 0 : command + 1;
        break;
      case kKeyLeft:
        paint_command(command, kColourNormal);
        command = command == 0 ? kCommandCount - 1 : command - 1;
        break;
      case kKeyReturn:
        switch (command) {
          case kLeave:
            // Leaving also overwrites the saved selection with 0; message_list_reset sets it back
            // to 1.
            list_selected = 0;
            return 0;
          case kSwitch:
            list_mode = list_mode == ListMode::tag_and_number ? ListMode::date_and_sender : ListMode::tag_and_number;
            // All visible rows change their first two fields, while list_bottom keeps the same
            // messages in view.
            message_list_draw();
            break;
          case kExtract:
            extract_message_haiku(log, list_selected);
            break;
          // Reading clears the list area but keeps the globals, so the next call returns to this
          // message.
          default:
            text_clear_rect(1, kFirstRow, 80, 24);
            text_set_color(kColourNormal);
            return list_selected;
        }
        break;
      default:
        break;
    }
  }
}

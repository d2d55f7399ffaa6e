/*
 * Asks about the haiku of one message and passes the accepted ones on for writing.
 * extract_message_haiku finds the month and takes the folder lock, then scans the log from the
 * message's position. Each haiku found goes through haiku_confirm_append, which adds it to the
 * shared ExtractionAppender. Only after the scan does publish_scan publish those lines, and a log
 * that could not be read publishes none.
 */
#include "reading/haiku_question.h"

#include <cstddef>
#include <string>
#include <vector>

#include "console/colour_codes.h"
#include "console/folder_guard.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/ruled_lines.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "logs/haiku_extraction.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "reading/gathering_notice.h"
#include "reading/log_keys.h"
#include "run_state/position_table.h"

namespace {

// Changes colours only, so the button texts must already be on row 13.
void paint_choice(bool yes) {
  text_paint_rect(44, 13, 51, 13, yes ? kColourBar : kColourWindow);
  text_paint_rect(54, 13, 61, 13, yes ? kColourWindow : kColourBar);
}

void write_at(int x, int y, const char* sjis) {
  text_locate(x, y);
  text_puts(sjis);
}

}  // namespace

int haiku_confirm_append(int count, const HaikuEntry& entry, std::string_view month,
                         std::string_view collection, ExtractionAppender& lines, bool* stop) {
  // A duplicate only brings the warning; the user may still answer yes and append it again.
  bool duplicate = collection_holds(collection, entry.haiku_text);

  Window win;
  // Without a window the haiku is skipped: count is unchanged and `*stop` stays unset, so a scan
  // goes on to the next one.
  if (!dialog_window_open(&win, 9, 5, 74, 15, kWindowNoFrame, kColourNormal)) return count;
  text_set_color(kColourNormal);
  for (int row = 5; row <= 14; ++row) {
    text_locate(9, row);
    text_spaces(66);
  }
  text_set_color(kColourMessage);
  draw_box(9, 5, 74, 15, true);
  text_set_color(kColourHeading);
  text_printf_at(11, 7, dos::sj("【 %s 】"), entry.haiku_text);
  if (duplicate) {
    text_set_color(kColourWarning);
    write_at(27, 11, dos::sj("同じ俳句がすでに存在します！！"));
  }
  text_set_color(kColourNormal);
  write_at(27, 13, dos::sj("抽出しますか？"));
  text_set_color(kColourBar);
  write_at(44, 13, dos::sj(" は  い "));
  text_set_color(kColourWindow);
  write_at(54, 13, dos::sj(" いいえ "));

  const ScreenKeys keys(kHaikuQuestionKeys);
  bool yes = true;
  for (;;) {
    paint_choice(yes);
    int key = read_key();
    if (key == kKeyReturn) break;
    // ESC counts only when the caller passed `stop`; otherwise the loop ignores it. Clearing `yes`
    // skips the append below.
    if (key == kKeyEsc && stop) {
      *stop = true;
      yes = false;
      break;
    }
    // With two choices, every arrow is the same toggle.
    if (key == kKeyLeft || key == kKeyDown || key == kKeyUp || key == kKeyRight) yes = !yes;
  }

  if (yes) {
    text_set_color(kColourMessage);
    if (lines.append(entry, std::string(month))) {
      // The padding makes the message 36 columns wide, 27 to 62, so it covers the question and
      // both buttons, which end at column 61.
      write_at(27, 13, dos::sj("    抽出しました！  Push AnyKey!    "));
      ++count;
    } else {
      write_at(27, 13, dos::sj("  抽出ﾌｧｲﾙに書けません！  Push AnyKey!  "));
      if (stop) *stop = true;  // the lines written so far are kept
    }
    read_key();
  }
  window_close(&win);
  text_set_color(kColourNormal);
  return count;
}

void extract_message_haiku(dos::File& file, int number) {
  if (number < 1 || number > message_count) return;
  const LogMessage message = message_record(number);
  std::string month = month_name(message.date);
  if (month.empty()) {
    list_area_notice(dos::sj("日付から月が分かりません！"), AfterNotice::restore);
    return;
  }
  std::string collection = month + ".HIK";

  // Declared before `lines`, so it outlives it and is still in place while publish_scan runs.
  const FolderGuard guard;
  if (!guard.held()) return;
  ExtractionAppender lines;
  int count = 0;
  bool stop = false;
  const bool read = scan_message_haiku(file, position_table[static_cast<size_t>(number)], [&](const HaikuEntry& entry) {
    count = haiku_confirm_append(count, entry, month, collection, lines, &stop);
    // Returning false tells the scan to offer no more haiku.
    return !stop;
  });
  if (read) publish_scan(lines);
  else tell_log_unreadable();  // nothing of it is published
}

void tell_log_unreadable() { list_area_notice(dos::sj("ﾌｧｲﾙが読めません！"), AfterNotice::restore); }

bool publish_scan(ExtractionAppender& lines) {
  std::vector<std::string> kept;
  const bool published = lines.publish(kept);
  if (!published) list_area_notice(dos::sj("抽出ﾌｧｲﾙに書けません！"), AfterNotice::restore);
  // Tested apart from `published`, so kept files are named even after a failed publish.
  if (!kept.empty()) tell_kept(kept);
  return published;
}

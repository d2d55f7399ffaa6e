#include "logs/haiku_extraction.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "console/band_menu.h"
#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "graphics/palette.h"
#include "logs/collection_files.h"
#include "logs/log_keys.h"
#include "logs/log_lines.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "run_state/run_paths.h"

int extract_unconditional = 0;

namespace {

constexpr int kHaikuBuffer = 81;

// What the lines a scan looks at begin with: a mail header ("#"), a board
// title ("★") and a haiku line (its indent of full-width spaces).
constexpr std::string_view kScanStarts[] = {"#", "\x81\x9A", "\x81\x40"};
constexpr int kDuplicateBuffer = 55;

// Searches the collection in pieces of at most 54 bytes.
bool collection_holds(std::string_view collection, const char* haiku_text) {
  dos::File file;
  if (!file.open(collection, "r")) return false;
  char piece[kDuplicateBuffer];
  bool found = false;
  while (!found && file.gets(piece, kDuplicateBuffer))
    found = std::strstr(piece, haiku_text) != nullptr;
  file.close();
  return found;
}

void paint_choice(bool yes) {
  text_paint_rect(44, 13, 51, 13, yes ? kColourBar : kColourWindow);
  text_paint_rect(54, 13, 61, 13, yes ? kColourWindow : kColourBar);
}

void write_at(int x, int y, const char* sjis) {
  text_locate(x, y);
  text_puts(sjis);
}

// Step 1 of both whole-log actions: the question. True for " は　い ".
bool ask_whole_log(const char* name, const char* extension, const char* what) {
  list_area_clear();
  text_locate(46, 11);
  text_spaces(22);
  text_printf_at(47, 11, dos::sj("%s%s にある俳句を"), name, extension);
  write_at(47, 13, what);
  write_at(47, 15, dos::sj("　　よろしいですか？"));
  return band_menu(50, 17, 69, 20, {dos::sj("      は　い  "), dos::sj("      いいえ  ")}) == 1;
}

void say_no_haiku() {
  write_at(47, 11, dos::sj("俳句はありませんでした！"));
  list_area_wait(13);
}

}  // namespace

void extraction_reset() { extract_unconditional = 0; }

bool append_extraction(const HaikuEntry& entry, std::string_view month) {
  dos::File file;
  if (!file.open(std::string(month) + ".$$$", "a")) return false;
  bool written = file.puts(extraction_line(entry).c_str()) != EOF;
  return file.close() && written;
}

bool ExtractionAppender::append(const HaikuEntry& entry, const std::string& month) {
  if (current_ >= files_.size() || files_[current_].month != month) {
    auto known = file_of_month_.find(month);
    if (known != file_of_month_.end()) {
      current_ = known->second;
    } else {
      if (files_.size() == kOpenFiles && !close()) return false;
      dos::File file;
      // The lines come with their CR LF already.
      if (!file.open(month + ".$$$", "ab")) return false;
      files_.push_back({month, std::move(file), {}, 0});
      current_ = files_.size() - 1;
      file_of_month_.emplace(month, current_);
    }
  }
  MonthFile& f = files_[current_];
  char line[kExtractionLineBytes];
  f.lines.append(line, put_extraction_line(entry, line, "\r\n"));
  ++f.pending;
  return f.lines.size() < kWriteBytes || write_out(f);
}

bool ExtractionAppender::write_out(MonthFile& f) {
  const bool out = f.lines.empty() ||
                   (f.file.write(f.lines.data(), 1, f.lines.size()) == f.lines.size() && f.file.flush());
  // Lines that could not be written are not counted.
  if (out) written_ += f.pending;
  f.pending = 0;
  f.lines.clear();
  return out;
}

bool ExtractionAppender::flush() {
  bool ok = true;
  for (MonthFile& f : files_) ok = write_out(f) && ok;
  return ok;
}

bool ExtractionAppender::close() {
  bool ok = flush();
  for (MonthFile& f : files_) ok = f.file.close() && ok;
  files_.clear();
  file_of_month_.clear();
  current_ = 0;
  return ok;
}

int haiku_confirm_append(int count, const HaikuEntry& entry, std::string_view month,
                         std::string_view collection, bool* stop) {
  bool duplicate = collection_holds(collection, entry.haiku_text);

  Window win;
  if (!dialog_window_open(&win, 9, 5, 74, 15, kWindowNoFrame, kColourNormal)) return count;
  text_set_color(kColourNormal);
  for (int row = 5; row <= 14; ++row) {
    text_locate(9, row);
    text_spaces(66);
  }
  text_set_color(kColourMessage);
  draw_box(9, 5, 74, 15, 1);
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
    if (key == kKeyEsc && stop) {
      *stop = true;
      yes = false;
      break;
    }
    if (key == kKeyLeft || key == kKeyDown || key == kKeyUp || key == kKeyRight) yes = !yes;
  }

  if (yes) {
    text_set_color(kColourMessage);
    if (append_extraction(entry, month)) {
      write_at(27, 13, dos::sj("    抽出しました！  Push AnyKey!    "));
      ++count;
    } else {
      write_at(27, 13, dos::sj("  抽出ﾌｧｲﾙに書けません！  Push AnyKey!  "));
    }
    read_key();
  }
  window_close(&win);
  text_set_color(kColourNormal);
  return count;
}

void extract_message_haiku(dos::File& file, int number) {
  if (number < 1 || number > message_count) return;
  const LogMessage& message = message_table[static_cast<size_t>(number)];
  std::string month = month_name(message.date);
  if (month.empty()) {
    list_area_notice(dos::sj("日付から月が分かりません！"), AfterNotice::restore);
    return;
  }
  std::string collection = month + ".HIK";

  file.rewind();
  file.seek(position_table[static_cast<size_t>(number)], SEEK_SET);
  char buffer[kHaikuBuffer];
  int count = 0;
  HaikuEntry entry;
  std::string_view line;
  bool stop = false;
  // A line that starts with a NUL reads as empty and is passed over.
  while (!stop && file.read_line(buffer, kHaikuBuffer, line)) {
    if (is_mail_header_line(line) || has_board_title_prefix(line) || is_sig_name_line(line) ||
        is_command_line(line))
      break;
    if (is_haiku_line(line) && read_haiku_line(line, entry))
      count = haiku_confirm_append(count, entry, month, collection, &stop);
  }
}

int scan_log_haiku() {
  dos::File file;
  if (!file.open(chosen_path, "r")) return 0;
  char buffer[kHaikuBuffer];
  std::string month;  // none before the first dated line
  int count = 0;
  bool failure_shown = false;
  HaikuEntry entry;
  ExtractionAppender appender;
  std::string_view line;
  // Said once per scan; the haiku that were not written stay uncounted.
  auto say_not_written = [&] {
    if (failure_shown) return;
    failure_shown = true;
    appender.flush();  // nothing waits in a buffer while the screen waits
    list_area_notice(dos::sj("抽出ﾌｧｲﾙに書けません！"));
    write_at(47, 11, dos::sj("俳句らしきものを抽出中！"));
  };
  bool stop = false;  // ESC at a question ends a sequential scan
  int64_t passed = 0;  // where the lines passed over began: not needed here
  while (!stop) {
    file.skip_lines(kScanStarts, kHaikuBuffer, passed);
    if (!file.read_line(buffer, kHaikuBuffer, line)) break;
    if (is_mail_header_line(line)) {
      month = month_name(line_field(line, 18, 8));
    } else if (is_board_title_line(line)) {
      month = month_name(line_field(line, 23, 8));
    } else if (!month.empty() && is_haiku_line(line) && read_haiku_line(line, entry)) {
      if (extract_unconditional == 0) {
        count = haiku_confirm_append(count, entry, month, month + ".HIK", &stop);
      } else if (!appender.append(entry, month)) {
        say_not_written();
      }
    }
  }
  if (!appender.close()) say_not_written();
  file.close();
  return extract_unconditional == 0 ? count : appender.written();
}

int extract_all_sequential(const char* name, const char* extension) {
  if (!ask_whole_log(name, extension, dos::sj("逐次抽出します"))) return 0;
  list_area_clear();
  text_clear_rect(1, 25, 79, 25);
  palette_black();
  extract_unconditional = 0;
  int count = scan_log_haiku();
  palette_standard();
  if (count == 0) {
    say_no_haiku();
    return 0;
  }
  collect_extractions();
  text_locate(46, 11);
  text_spaces(26);
  text_printf_at(47, 11, dos::sj("%d 個の俳句を抽出しました"), count);
  list_area_wait(13);
  return 0;
}

int extract_all_unconditional(const char* name, const char* extension) {
  if (!ask_whole_log(name, extension, dos::sj("無条件で抽出します"))) return 0;
  list_area_clear();
  text_clear_rect(1, 25, 79, 25);
  extract_unconditional = 1;
  write_at(47, 11, dos::sj("俳句らしきものを抽出中！"));
  int count = scan_log_haiku();
  list_area_clear();
  if (count == 0) {
    say_no_haiku();
    return 0;
  }
  collect_extractions();
  for (int row : {11, 13}) {
    text_locate(46, row);
    text_spaces(26);
  }
  text_printf_at(47, 11, dos::sj("%d 個の俳句らしきものを"), count);
  write_at(47, 13, dos::sj("抽出しました"));
  list_area_wait(15);
  return 0;
}

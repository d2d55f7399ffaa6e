#include "logs/haiku_extraction.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "logs/log_lines.h"

namespace {

constexpr int kHaikuBuffer = 81;

// What the lines a scan looks at begin with: a mail header ("#"), a board
// title ("★") and a haiku line (its indent of full-width spaces).
constexpr std::string_view kScanStarts[] = {"#", "\x81\x9A", "\x81\x40"};
constexpr int kDuplicateBuffer = 55;

}  // namespace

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

void scan_message_haiku(dos::File& log, int64_t body, const HaikuFound& found) {
  log.rewind();
  log.seek(body, SEEK_SET);
  char buffer[kHaikuBuffer];
  HaikuEntry entry;
  std::string_view line;
  // A line that starts with a NUL reads as empty and is passed over.
  while (log.read_line(buffer, kHaikuBuffer, line)) {
    if (is_mail_header_line(line) || has_board_title_prefix(line) || is_sig_name_line(line) ||
        is_command_line(line))
      break;
    if (is_haiku_line(line) && read_haiku_line(line, entry) && !found(entry)) break;
  }
}

bool scan_haiku(std::string_view log_path, const DatedHaikuFound& found) {
  dos::File file;
  if (!file.open(log_path, "r")) return false;
  char buffer[kHaikuBuffer];
  std::string month;  // none before the first dated line
  HaikuEntry entry;
  std::string_view line;
  int64_t passed = 0;  // where the lines passed over began: not needed here
  for (;;) {
    file.skip_lines(kScanStarts, kHaikuBuffer, passed);
    if (!file.read_line(buffer, kHaikuBuffer, line)) break;
    if (is_mail_header_line(line)) {
      month = month_name(line_field(line, 18, 8));
    } else if (is_board_title_line(line)) {
      month = month_name(line_field(line, 23, 8));
    } else if (!month.empty() && is_haiku_line(line) && read_haiku_line(line, entry) && !found(entry, month)) {
      break;
    }
  }
  file.close();
  return true;
}

AppendReport append_log_haiku(std::string_view log_path, const std::function<void()>& on_failure) {
  ExtractionAppender appender;
  AppendReport report;
  auto failed = [&] {
    if (report.failed) return;
    report.failed = true;
    appender.flush();  // nothing waits in a buffer while the caller tells of it
    if (on_failure) on_failure();
  };
  scan_haiku(log_path, [&](const HaikuEntry& entry, const std::string& month) {
    if (!appender.append(entry, month)) failed();
    return true;
  });
  if (!appender.close()) failed();
  report.written = appender.written();
  return report;
}

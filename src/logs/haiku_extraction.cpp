#include "logs/haiku_extraction.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "logs/extraction_lines.h"
#include "logs/log_lines.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/journal.h"
#include "platform/dos/work_file.h"

namespace {

constexpr int kHaikuBuffer = 81;

// What the lines a scan looks at begin with: a mail header ("#"), a board
// title ("★") and a haiku line (its indent of full-width spaces).
constexpr std::string_view kScanStarts[] = {"#", "\x81\x9A", "\x81\x40"};
constexpr int kDuplicateBuffer = 55;

// Copies at most `limit` raw bytes of `from` (binary) to `to`.
bool copy_bytes(dos::File& from, dos::File& to, int64_t limit) {
  char block[64 * 1024];
  while (limit > 0) {
    const size_t want = static_cast<uint64_t>(limit) < sizeof block ? static_cast<size_t>(limit) : sizeof block;
    const size_t n = from.read(block, 1, want);
    if (n > 0 && to.write(block, 1, n) != n) return false;
    limit -= static_cast<int64_t>(n);
    if (n < want) break;
  }
  return !from.error();
}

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

ExtractionAppender::~ExtractionAppender() { remove_staged(); }

void ExtractionAppender::remove_staged() {
  for (MonthFile& f : files_) {
    if (f.file.is_open()) f.file.close();
    f.staged.remove();
  }
  files_.clear();
  file_of_month_.clear();
  current_ = 0;
  open_files_ = 0;
}

bool ExtractionAppender::open_month(const std::string& month) {
  if (!lock_.held() && lock_.take("") == dos::FolderLock::State::busy) return false;
  auto known = file_of_month_.find(month);
  if (known == file_of_month_.end()) {
    // The month's file must be able to take the lines when they come.
    const std::string name = month + ".$$$";
    const dos::Lookup target = dos::look_up(name);
    if (target == dos::Lookup::failed || (target == dos::Lookup::found && dos::is_read_only(name))) return false;
    files_.push_back({month, {}, {}, {}, 0, 0, 0, false});
    known = file_of_month_.emplace(month, files_.size() - 1).first;
  }
  current_ = known->second;
  MonthFile& f = files_[current_];
  if (f.file.is_open()) return true;
  if (f.cut_off) return false;
  if (open_files_ == kOpenFiles) {
    // Synced when published, not now: a month may be closed many times.
    for (MonthFile& other : files_) {
      if (!other.file.is_open()) continue;
      --open_files_;
      const bool written = write_out(other);
      if (!other.file.close() || !written) {
        other.cut_off = true;
        return false;
      }
    }
  }
  // The lines come with their CR LF already.
  const bool opened = f.staged.made() ? f.staged.open(f.file, "ab") : f.staged.create_beside(month + ".$$$", f.file, "wb");
  open_files_ += opened;
  return opened;
}

bool ExtractionAppender::append(const HaikuEntry& entry, const std::string& month) {
  if ((current_ >= files_.size() || files_[current_].month != month || !files_[current_].file.is_open()) &&
      !open_month(month)) {
    failed_ = true;
    return false;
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
  if (out) {
    f.staged_haiku += f.pending;
    f.staged_bytes += static_cast<int64_t>(f.lines.size());
  } else {
    f.cut_off = failed_ = true;
  }
  f.pending = 0;
  f.lines.clear();
  return out;
}

bool ExtractionAppender::flush() {
  bool ok = true;
  for (MonthFile& f : files_)
    if (f.file.is_open()) ok = write_out(f) && ok;
  return ok;
}

bool ExtractionAppender::settle(MonthFile& f) {
  if (f.staged_haiku == 0) {  // nothing of it is published
    if (f.file.is_open()) f.file.close();
    return true;
  }
  bool ok = !f.cut_off && (f.file.is_open() || f.staged.open(f.file, "ab")) && f.file.sync();
  if (f.file.is_open() && !f.file.close()) ok = false;
  // A write that failed may have left part of a line after the whole ones.
  if (!ok && f.staged.cut(f.staged_bytes) && f.staged.open(f.file, "ab")) {
    ok = f.file.sync();
    ok = f.file.close() && ok;
  }
  if (!ok) f.staged_haiku = 0;
  return ok;
}

bool ExtractionAppender::publish(std::vector<std::string>& kept) {
  bool ok = flush();
  for (MonthFile& f : files_)
    if (f.file.is_open() || f.staged_haiku > 0) ok = settle(f) && ok;
  open_files_ = 0;
  ok = publish_months(kept) && ok;
  remove_staged();
  if (lock_.held()) kept.insert(kept.end(), lock_.kept_aside().begin(), lock_.kept_aside().end());
  lock_.release();
  return ok;
}

// One journal for all months: a month whose extraction file is new takes
// the staged file as it stands; one that has a file gets a work file of
// the old lines and the new. A cut-off line at the end of an old file is
// kept aside, so that no new line is glued to it.
bool ExtractionAppender::publish_months(std::vector<std::string>& kept) {
  dos::Journal journal;
  std::vector<std::unique_ptr<dos::WorkFile>> works;
  std::vector<dos::OwnFile> torn_lines;
  int haiku = 0;
  for (MonthFile& f : files_) {
    if (f.staged_haiku == 0) continue;
    haiku += f.staged_haiku;
    const std::string name = f.month + ".$$$";
    dos::FileIdentity old_id;
    switch (dos::look_up(name, &old_id)) {
      case dos::Lookup::absent:
        journal.place(f.staged, name, f.month);
        break;
      case dos::Lookup::failed:
        return false;
      case dos::Lookup::found: {
        auto work = std::make_unique<dos::WorkFile>();
        dos::File old, staged;
        ExtractionLines lines;
        if (!work->open(name, "wb") || !old.open(name, "rb") || !find_extraction_lines(old, lines) ||
            !copy_bytes(old, work->file(), lines.whole_end) || !f.staged.open(staged, "rb") ||
            !copy_bytes(staged, work->file(), f.staged_bytes))
          return false;
        if (lines.torn()) {
          torn_lines.emplace_back();
          if (!save_torn_line(old, lines, name, torn_lines.back())) return false;
        }
        work->expect(old_id);
        if (!work->finish()) return false;
        journal.replace(*work, f.month);
        journal.remove(f.staged);
        if (lines.torn()) journal.keep(torn_lines.back(), f.month);
        works.push_back(std::move(work));
        break;
      }
    }
  }
  if (haiku == 0) return true;
  if (!journal.commit()) {
    for (dos::OwnFile& torn : torn_lines) torn.remove();
    return false;
  }
  for (auto& work : works) work->release();
  for (MonthFile& f : files_)
    if (f.staged_haiku > 0) f.staged.forget();  // placed, or removed by the journal
  for (dos::OwnFile& torn : torn_lines) torn.forget();
  // Made now, or by the next holder of the lock: bound either way.
  journal.apply(kept);
  written_ += haiku;
  return true;
}

bool scan_message_haiku(dos::File& log, int64_t body, const HaikuFound& found) {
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
  return !log.error();
}

LogScan scan_haiku(std::string_view log_path, const DatedHaikuFound& found) {
  dos::File file;
  if (!file.open(log_path, "r")) return LogScan::not_opened;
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
  const bool read = !file.error();
  file.close();
  return read ? LogScan::read : LogScan::read_failed;
}

AppendReport append_log_haiku(std::string_view log_path) {
  ExtractionAppender appender;
  AppendReport report;
  report.scan = scan_haiku(log_path, [&](const HaikuEntry& entry, const std::string& month) {
    return appender.append(entry, month);
  });
  if (report.scan == LogScan::read_failed) return report;  // the appender removes what it staged
  const bool published = appender.publish(report.kept);
  report.failed = appender.failed() || !published;
  report.written = appender.written();
  return report;
}

// Finding the haiku of a log and appending them to the extraction files
// of their months (month name + ".$$$").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logs/haiku_entry.h"
#include "platform/dos/file.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/own_files.h"

// Appends haiku to the extraction files of their months during one scan.
// The lines are staged first, each month's in a file of the program's own
// (platform/dos/own_files.h), and reach the extraction files only when the
// scan publishes them, all months at once through the folder's journal: a
// scan cut off leaves nothing behind, so running it again gives each haiku
// once. The folder's lock is held from the first haiku on (none is taken
// while another process holds it). The staged files of the months
// met stay open, each with its lines waiting, so a log whose month changes
// with every message costs no more than another; the lines go to them in
// whole lines, in one write, when enough wait, when a file is closed to
// make room, and before publishing. A write that fails (a full disk, a
// file-size limit) takes nothing away from the lines written before it:
// they are published, and only they are counted.
class ExtractionAppender {
 public:
  ExtractionAppender() = default;
  // Staged lines never published are removed.
  ~ExtractionAppender();
  ExtractionAppender(const ExtractionAppender&) = delete;
  ExtractionAppender& operator=(const ExtractionAppender&) = delete;

  // False when the month's extraction file cannot take lines (it cannot be
  // looked at, is no plain file, or is read-only), or a staged write failed:
  // the scan is to end there.
  bool append(const HaikuEntry& entry, const std::string& month);
  // Writes out every buffer to the staged files; false when a write failed.
  bool flush();
  // Every month's staged lines that were written whole join its extraction
  // file, all at once; false when they cannot (then none does, and the
  // staged lines are removed). The DOS names of files kept aside are added
  // to `kept`.
  bool publish(std::vector<std::string>& kept);
  // The haiku published.
  int written() const { return written_; }
  // An append or a staged write failed.
  bool failed() const { return failed_; }

 private:
  struct MonthFile {
    std::string month;
    dos::OwnFile staged;
    dos::File file;     // open on `staged` while in use
    std::string lines;  // waiting to be written
    int pending = 0;    // the haiku among them
    int staged_haiku = 0;  // the haiku in the staged file
    int64_t staged_bytes = 0;  // their lines' bytes, the file's whole lines
    bool cut_off = false;  // a write failed: the file may hold part of a line after them
  };
  // Writes out the lines waiting; their haiku are counted once written.
  bool write_out(MonthFile& f);
  bool open_month(const std::string& month);
  // The staged file closed, with its whole lines on the disk; false (and
  // none of its haiku counted) when that cannot be made sure.
  bool settle(MonthFile& f);
  bool publish_months(std::vector<std::string>& kept);
  void remove_staged();
  // A write well within the file's own buffer, so it goes out whole.
  static constexpr size_t kWriteBytes = 32 * 1024;
  // Beyond this many months, the staged files open are closed, to be
  // opened again as their months come back.
  static constexpr size_t kOpenFiles = 128;
  std::vector<MonthFile> files_;
  std::unordered_map<std::string, size_t> file_of_month_;  // where in files_
  size_t current_ = 0;  // the file of the last haiku, when there is one
  size_t open_files_ = 0;
  int written_ = 0;
  bool failed_ = false;
  dos::FolderLock lock_;
};

// True when the collection file holds the haiku text (searched in pieces
// of at most 54 bytes, as the duplicate warning always looked); false when
// it cannot be read.
bool collection_holds(std::string_view collection, const char* haiku_text);

// What a scan does with each haiku it finds: true to go on, false to end
// the scan there.
using HaikuFound = std::function<bool(const HaikuEntry& entry)>;
// The same, with the month name of the message the haiku stands in.
using DatedHaikuFound = std::function<bool(const HaikuEntry& entry, const std::string& month)>;

// The haiku of one message, from its body at `body` (a position in the
// log, open in text mode) to the line that ends the message. False when
// the log could not be read there: the haiku found may be short of some.
bool scan_message_haiku(dos::File& log, int64_t body, const HaikuFound& found);

// How a scan of a whole log ended.
enum class LogScan {
  read,         // to its end, or to where `found` ended it
  not_opened,   // the log cannot be opened
  read_failed,  // a read failed: the haiku found may be short of some
};

// The haiku of every dated message of the log at `log_path`, in file order.
LogScan scan_haiku(std::string_view log_path, const DatedHaikuFound& found);

// Every haiku of the log appended at once to the extraction files of their
// months, published when the scan is done. The first write that fails ends
// the scan; what was written before it is published. A log that cannot be
// read to its end publishes nothing.
struct AppendReport {
  int written = 0;       // the haiku published
  bool failed = false;   // not all were written
  LogScan scan = LogScan::read;  // read_failed: nothing published
  std::vector<std::string> kept;  // files kept aside by the publishing
};
AppendReport append_log_haiku(std::string_view log_path);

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

// Appends one haiku to the extraction file of `month`; false when the
// file cannot be opened or written.
bool append_extraction(const HaikuEntry& entry, std::string_view month);

// Appends haiku to the extraction files during one unconditional scan.
// The files of the months met stay open, each with its lines waiting, so a
// log whose month changes with every message costs no more than another.
// The lines go to the disk in whole lines, in one write, when enough wait,
// when a file is closed to make room, before a screen waits for a key, and
// at the end of the scan: what a kill can lose is what the log still holds,
// and a file is never left ending in part of a line, but by a kill in the
// very write.
class ExtractionAppender {
 public:
  // False when the month's file cannot be opened or written.
  bool append(const HaikuEntry& entry, const std::string& month);
  // Writes out every buffer; false when a write failed.
  bool flush();
  // Writes out and closes every file; false when a write failed.
  bool close();
  // The haiku known to be on the disk: those of the buffers written out.
  int written() const { return written_; }

 private:
  struct MonthFile {
    std::string month;
    dos::File file;
    std::string lines;  // waiting to be written
    int pending = 0;    // the haiku among them
  };
  // Writes out the lines waiting; their haiku are counted once written.
  bool write_out(MonthFile& f);
  // A write well within the file's own buffer, so it goes out whole.
  static constexpr size_t kWriteBytes = 32 * 1024;
  // Beyond this many months, the files open are closed and the count
  // starts again.
  static constexpr size_t kOpenFiles = 128;
  std::vector<MonthFile> files_;
  std::unordered_map<std::string, size_t> file_of_month_;  // where in files_
  size_t current_ = 0;  // the file of the last haiku, when there is one
  int written_ = 0;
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
// log, open in text mode) to the line that ends the message.
void scan_message_haiku(dos::File& log, int64_t body, const HaikuFound& found);

// The haiku of every dated message of the log at `log_path`, in file
// order; false when the log cannot be opened.
bool scan_haiku(std::string_view log_path, const DatedHaikuFound& found);

// Every haiku of the log appended at once to the extraction files of
// their months. `on_failure` runs once, at the first write that fails, with
// nothing left waiting in a buffer; the scan goes on.
struct AppendReport {
  int written = 0;      // the haiku known to be on the disk
  bool failed = false;  // some were not written
};
AppendReport append_log_haiku(std::string_view log_path, const std::function<void()>& on_failure = {});

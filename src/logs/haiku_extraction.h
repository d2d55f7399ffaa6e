// Finding the haiku of a log and appending them to the extraction files
// of their months (month name + ".$$$").
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "logs/haiku_entry.h"
#include "platform/dos/file.h"

// 0: the whole-log scan offers each haiku; 1: it appends each at once.
extern int extract_unconditional;
void extraction_reset();

// Offers each haiku of message `number` of the parsed log.
void extract_message_haiku(dos::File& file, int number);

// Shows the haiku, warns when the collection holds it already, asks; on
// " は  い " appends it to the month's extraction file. Returns `count`
// plus 1 when it appended. ESC at the question appends nothing and sets
// `*stop`: the user wants no more questions.
int haiku_confirm_append(int count, const HaikuEntry& entry, std::string_view month,
                         std::string_view collection, bool* stop = nullptr);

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

// Scans the file named by chosen_path; returns the number of haiku appended.
int scan_log_haiku();

// The two whole-log actions of the log menu; both return 0.
int extract_all_sequential(const char* name, const char* extension);
int extract_all_unconditional(const char* name, const char* extension);

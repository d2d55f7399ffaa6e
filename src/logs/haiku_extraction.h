// Finding the haiku of a log and appending them to the extraction files
// of their months (month name + ".$$$").
#pragma once

#include <string>
#include <string_view>

#include "logs/haiku_entry.h"
#include "platform/dos/file.h"

// 0: the whole-log scan offers each haiku; 1: it appends each at once.
extern int extract_unconditional;
void extraction_reset();

// Offers each haiku of message `number` of the parsed log.
void extract_message_haiku(dos::File& file, int number);

// Shows the haiku, warns when the collection holds it already, asks; on
// " は  い " appends it to the month's extraction file. Returns `count`
// plus 1 when it appended.
int haiku_confirm_append(int count, const HaikuEntry& entry, std::string_view month,
                         std::string_view collection);

// Appends one haiku to the extraction file of `month`; false when the
// file cannot be opened or written.
bool append_extraction(const HaikuEntry& entry, std::string_view month);

// Appends haiku to the extraction files during one unconditional scan,
// keeping the file of the current month open while the month stays.
class ExtractionAppender {
 public:
  // False when the month's file cannot be opened or written.
  bool append(const HaikuEntry& entry, const std::string& month);
  void close();

 private:
  dos::File file_;
  std::string month_;
};

// Scans the file named by chosen_path; returns the number of haiku appended.
int scan_log_haiku();

// The two whole-log actions of the log menu; both return 0.
int extract_all_sequential(const char* name, const char* extension);
int extract_all_unconditional(const char* name, const char* extension);

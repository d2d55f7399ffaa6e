// A haiku line of a log read into its haiku and pen name; the month name
// that names the extraction and collection files; the line layout of those
// files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct HaikuEntry {
  char haiku_text[55] = {};  // at most 27 full-width characters
  char pen_name[11] = {};    // at most 5 full-width characters
};

// Reads a haiku line (five full-width spaces, the haiku, full-width
// spaces, the pen name) in two-byte units from its first byte. True when
// the haiku text is longer than 16 bytes, i.e. the entry counts as a haiku.
bool read_haiku_line(std::string_view line, HaikuEntry& entry);

// The 8-byte month name (YY年MM月) of a date YY/MM/DD or YY-MM-DD. A space
// as the first month character becomes '0'. Empty when the year or month
// holds anything but digits: a log never puts other bytes into a file name.
std::string month_name(std::string_view date);

// One line of an extraction file, line feed included: the haiku padded
// with full-width spaces to 31 characters, three spaces, "【", the pen name
// padded to 5 characters, "】".
std::string extraction_line(const HaikuEntry& entry);

// The same line written to `out`, which holds kExtractionLineBytes, ending
// in `line_end` ("\n", or "\r\n" as a text file holds it); its length.
constexpr size_t kExtractionLineBytes = 96;
size_t put_extraction_line(const HaikuEntry& entry, char* out, std::string_view line_end);

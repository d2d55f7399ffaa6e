// Reading a collection (".HIK") into a month of the book. The file is read
// as the program reads it in text mode (every CR dropped, 0x1A ends it;
// CR LF and LF lines alike), and a UTF-8 file with text beyond ASCII is
// read as the Shift-JIS it stands for, as the log road reads one. Lines
// are taken whole: a line edited by hand past 80 bytes is still one haiku.
#pragma once

#include <string>
#include <string_view>

#include "book/book.h"

namespace book {

enum class ReadOutcome {
  read,
  unreadable,      // the file could not be opened or read
  not_collection,  // its first line is no "【…】" header
};

// The month of the collection whose file holds `bytes`; `month.file` is
// left as it is. Picture tags give their entries a picture_name; finding
// and reading the pictures is left to the caller.
ReadOutcome parse_collection(std::string_view bytes, Month& month);

// Reads the collection at host path `path` into `month` (file set to it);
// when it cannot be read, `reason` says why.
ReadOutcome read_collection_file(const std::string& path, Month& month, std::string& reason);

// One haiku line (Shift-JIS, without its line end) as a collection lays it
// out: the haiku, padding, "【", the pen name, padding, "】". A line
// without a closing pen name is all haiku.
void split_haiku_line(std::string_view line, Text& haiku, Text& pen);

}  // namespace book

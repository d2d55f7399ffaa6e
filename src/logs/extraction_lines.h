// The whole lines of an extraction file, and what a write cut off in the
// middle left after them. Extraction lines are written by the program
// alone and end in their line end, so a last line without one can only be
// a cut-off write: it never reaches a collection, and is kept aside for the
// user instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/own_files.h"

struct ExtractionLines {
  int64_t whole_end = 0;  // after the last line feed
  int64_t end = 0;        // the end, end-of-file marks at the very end left out
  bool torn() const { return end > whole_end; }
};

// Looks at the end of a file open in binary mode; leaves it at its start.
bool find_extraction_lines(dos::File& file, ExtractionLines& lines);

// The raw bytes of [from, from + size) of a file open in binary mode.
bool read_bytes_at(dos::File& file, int64_t from, size_t size, std::string& bytes);

// Copies the cut-off line, with a line end, into a new own file beside DOS
// path `beside`, for a journal to keep aside; leaves the file at its start.
bool save_torn_line(dos::File& file, const ExtractionLines& lines, std::string_view beside, dos::OwnFile& torn);

// The cut-off line holds an end-of-file mark: bytes that text mode never
// reads follow it.
bool torn_line_hides_bytes(dos::File& file, const ExtractionLines& lines);

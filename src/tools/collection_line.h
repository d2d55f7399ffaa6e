// Reading a collection line by line as the tools take it: one read is a line
// up to and including its line feed, at most 80 bytes, so a longer line
// comes in pieces. Every byte read is kept, a NUL too, so a line can be
// written back exactly as it was read.
#pragma once

#include <string>

#include "platform/dos/file.h"

// The next line (or piece) into `line`; false at the end of the file or on
// a read error.
bool read_collection_line(dos::File& file, std::string& line);

// Collection and extraction lines as the program writes them, in UTF-8 with
// CR LF: for fixtures and for comparing files.
#pragma once

#include <string>

// A haiku line: the haiku padded with full-width spaces to 31 characters,
// three spaces, 【, the pen name padded to 5 characters, 】.
std::string haiku_line(const std::string& text, const std::string& pen);
// The header of a new collection and its empty line.
std::string collection_header(const std::string& base);

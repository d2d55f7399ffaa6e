// Collection and extraction lines as the program writes them, in UTF-8 with
// CR LF: for fixtures and for comparing files.
#pragma once

#include <cstddef>
#include <string>

// A haiku line: the haiku padded with full-width spaces to 31 characters,
// three spaces, 【, the pen name padded to 5 characters, 】.
std::string haiku_line(const std::string& text, const std::string& pen);
// The header of a new collection and its empty line.
std::string collection_header(const std::string& base);

// The collection the whole-program tests work on: its host name sorts
// before VELDOR.DEF, so it is the first file listed.
inline const std::string kCollection = "91年05月.HIK";
// The first character of haiku i of a test collection (UTF-8); it differs
// from that of the 24 haiku around it.
std::string haiku_head(size_t i);
// Haiku line i of a test collection (UTF-8, CR LF).
std::string test_haiku(size_t i);
// A collection as the program writes it (Shift-JIS, CR LF): the header of
// 91年05月, its empty line and `count` test haiku.
std::string test_collection(size_t count);

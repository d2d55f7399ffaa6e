// Whole-program runs into the two collection tools, and the collections
// they work on, for the tool tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Keys from the start of a run: the first file of the listing (after "."
// and ".."), then item 4 or 5 of the collection menu.
inline constexpr std::string_view kOpenDeletion = "{down}{down}{enter}{down}{down}{down}{enter}";
inline constexpr std::string_view kOpenShuffle = "{down}{down}{enter}{down}{down}{down}{down}{enter}";

// The collection the tests work on: its host name sorts before VELDOR.DEF.
inline const std::string kCollection = "91年05月.HIK";
inline const std::string kShuffled = "91年05月.MAL";

// A character that differs from that of the 24 haiku around haiku i.
std::string haiku_head(size_t i);
// Haiku line i of test_collection (UTF-8, CR LF).
std::string test_haiku(size_t i);
// The header of 91年05月, its empty line and the lines given (UTF-8 with
// CR LF), as Shift-JIS.
std::string collection_of(const std::vector<std::string>& lines);
// The same with `count` test haiku.
std::string test_collection(size_t count);

// The attribute byte colour code `code` gives a cell.
uint8_t attr_of(int code);
// True when every cell from (first, row) to (last, row) has that attribute.
bool painted(int first, int last, int row, int code);

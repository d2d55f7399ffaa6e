// Whole-program runs into the two collection tools, and the collections
// they work on, for the tool tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/collection_text.h"
#include "support/screen_reader.h"

// Keys from the start of a run: the first file of the listing (after "."
// and ".."), then item 4 or 5 of the collection menu.
inline constexpr std::string_view kOpenDeletion = "{down}{down}{enter}{down}{down}{down}{enter}";
inline constexpr std::string_view kOpenShuffle = "{down}{down}{enter}{down}{down}{down}{down}{enter}";

inline const std::string kShuffled = "91年05月.MAL";

// The header of 91年05月, its empty line and the lines given (UTF-8 with
// CR LF), as Shift-JIS.
std::string collection_of(const std::vector<std::string>& lines);

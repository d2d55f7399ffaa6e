// Finding Shift-JIS text only where it stands as whole characters: a byte
// search would also find it across characters (the trail byte of の is the
// byte of ﾌ), which a reader never sees there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sjis_cells.h"

namespace find_tool {

// Whether text[pos] begins a character when `text` is read from its first
// byte, paired as the screen pairs it (pc98::sjis_char_length). The end of
// the text begins none.
//
// The byte before a run of lead-range bytes ends a character (no lead byte
// can begin one), and every lead-range byte is a trail byte too: so the
// run pairs up from its first byte, and an odd run leaves its last lead
// byte to take text[pos], if that is a trail byte. Looking back over the
// run alone, and not reading the text from its start, is what lets every
// match be checked where it is found; runs are short in any text.
inline bool starts_character(std::string_view text, size_t pos) {
  if (pos >= text.size()) return false;
  size_t run = 0;
  while (run < pos && pc98::is_sjis_lead(static_cast<uint8_t>(text[pos - 1 - run]))) ++run;
  return run % 2 == 0 || !pc98::is_sjis_trail(static_cast<uint8_t>(text[pos]));
}

// The first place at or after `from` where `needle` begins on a character
// of `text`; npos when there is none. `needle` is whole characters (as a
// converted pattern is), so a match that begins on a character also ends
// on one.
size_t find_whole_characters(std::string_view text, std::string_view needle, size_t from = 0);

}  // namespace find_tool

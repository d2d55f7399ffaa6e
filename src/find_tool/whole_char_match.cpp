#include "find_tool/whole_char_match.h"

#include "find_tool/byte_scan.h"

namespace find_tool {

size_t find_whole_characters(std::string_view text, std::string_view needle, size_t from) {
  // Tested where the bytes are found, inside the search: a byte common as a
  // trail byte (ﾌ in every の) is passed over without a call for each.
  return find_bytes(text, needle, from, [](std::string_view t, size_t at) { return starts_character(t, at); });
}

}  // namespace find_tool

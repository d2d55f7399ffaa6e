// Shift-JIS (CP932) bytes on the DOS side, UTF-8 on the host side.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Lead byte of a two-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
inline bool is_sjis_lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
// Trail byte of a two-byte Shift-JIS character (0x40-0x7E, 0x80-0xFC).
inline bool is_sjis_trail(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Length of the character at s[i]: 2 for a lead byte followed by a trail
// byte, else 1.
inline size_t sjis_char_length(std::string_view s, size_t i) {
  return is_sjis_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() &&
                 is_sjis_trail(static_cast<unsigned char>(s[i + 1]))
             ? 2
             : 1;
}

// Whole-string conversions through glibc iconv (CP932, NEC row 13 included).
// std::nullopt when some character has no counterpart.
std::optional<std::string> cp932_to_utf8(std::string_view sjis);
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// UTF-8 to CP932 with every unconvertible character replaced by `replacement`.
std::string utf8_to_cp932_lossy(std::string_view utf8, char replacement = '_');

// The program's own texts are written in UTF-8 in the source; sj() gives the
// Shift-JIS bytes of a literal, converted once and kept for the whole run.
// A literal that CP932 cannot hold is a programming error and aborts.
const char* sj(const char* utf8_literal);

}  // namespace dos

// Shift-JIS (CP932) bytes on the DOS side, UTF-8 on the host side.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

// Whether the C library has its converters between CP932 and UTF-8 (a
// broken or missing gconv install has not): nothing runs without them.
bool codepage_ready();

// Whole-string conversions through glibc iconv (CP932, NEC row 13 included).
// std::nullopt when some character has no counterpart.
std::optional<std::string> cp932_to_utf8(std::string_view sjis);
std::optional<std::string> utf8_to_cp932(std::string_view utf8);

// UTF-8 to CP932 with every unconvertible character replaced by `replacement`.
std::string utf8_to_cp932_lossy(std::string_view utf8, char replacement = '_');
// The same with a replacement of several bytes, such as a two-byte character.
std::string utf8_to_cp932_lossy(std::string_view utf8, std::string_view replacement);

// The program's own texts are written in UTF-8 in the source; sj() gives the
// Shift-JIS bytes of a literal, converted once and kept for the whole run.
// A literal that CP932 cannot hold is a programming error and aborts.
const char* sj(const char* utf8_literal);

}  // namespace dos

#include "find_tool/pattern_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/dos/codepage.h"
#include "platform/dos/utf8_text.h"

namespace find_tool {

namespace {

// Bytes of the UTF-8 character that starts at text[i] (the text is known
// to be well-formed).
size_t utf8_length(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

uint32_t code_point(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  uint32_t u = lead & (0x7Fu >> character.size());
  for (size_t i = 1; i < character.size(); ++i) u = u << 6 | (static_cast<unsigned char>(character[i]) & 0x3Fu);
  return u;
}

std::string hex(uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

}  // namespace

std::optional<std::string> pattern_to_cp932(std::string_view utf8, std::string& error) {
  dos::Utf8Check check;
  check.feed(utf8);
  if (!check.valid()) {
    // Name the first byte that breaks it: the check fails on it.
    size_t i = 0;
    dos::Utf8Check prefix;
    while (i < utf8.size() && prefix.feed(utf8.substr(i, 1))) ++i;
    error = i < utf8.size() ? "byte 0x" + hex(static_cast<unsigned char>(utf8[i]), 2) + " is not UTF-8"
                            : "it ends in the middle of a UTF-8 character";
    return std::nullopt;
  }
  if (auto whole = dos::utf8_to_cp932(utf8)) return whole;
  // Character by character, to name the first one without a CP932 form.
  for (size_t i = 0; i < utf8.size(); i += utf8_length(utf8, i)) {
    const std::string_view character = utf8.substr(i, utf8_length(utf8, i));
    if (!dos::utf8_to_cp932(character)) {
      // Built by appending: GCC 12 at -O3 sees a false overlap (-Wrestrict)
      // in a string assigned a short literal, or made of one with +.
      error.assign(1, '\'');
      error += character;
      error += "' (U+";
      error += hex(code_point(character), 4);
      error += ") has no Shift-JIS (CP932) form";
      return std::nullopt;
    }
  }
  error = "it has no Shift-JIS (CP932) form";
  return std::nullopt;
}

}  // namespace find_tool

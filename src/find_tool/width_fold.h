// For -i: the full- and half-width forms of a character made one, so that
// ｶﾞ finds ガ, Ａ finds A and ０ finds 0, and letters regardless of case.
// Both the pattern and each line are folded, and matched as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace find_tool {

// Shift-JIS (CP932) text with every character in its one form: full-width
// Latin letters, digits and signs and the full-width space as ASCII, ASCII
// letters in lower case, half-width katakana and signs full-width (a
// voiced or semi-voiced mark after a kana that takes it makes one letter
// with it). Anything else stays as it is.
struct FoldedText {
  std::string bytes;
  // For each byte, where the character it comes from begins in the text
  // folded, and one more entry: the text's length. A character of the
  // folded text begins where this changes.
  std::vector<uint32_t> source;
};
void fold_widths(std::string_view cp932, FoldedText& out);
std::string fold_widths(std::string_view cp932);

}  // namespace find_tool

// Text as PDF strings and ToUnicode maps write it: UTF-16BE in hex digits.
#pragma once

#include <string>
#include <string_view>

namespace book_pdf {

std::string utf16_hex(std::u32string_view text);

}  // namespace book_pdf

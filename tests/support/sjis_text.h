// Tests compare screens and files in UTF-8 and write fixtures in Shift-JIS.
#pragma once

#include <string>
#include <string_view>

// UTF-8 of Shift-JIS bytes.
std::string utf8(std::string_view sjis);
// Shift-JIS bytes of UTF-8 text.
std::string sjis(std::string_view utf8_text);

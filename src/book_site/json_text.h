// Text as a JSON string, safe inside a script too: "<" and the line
// separators JavaScript once refused are written as \u escapes.
#pragma once

#include <string>
#include <string_view>

namespace book_site {

std::string json_string(std::string_view utf8);

}  // namespace book_site

// Text of a book as HTML and XHTML: every character that could open
// markup escaped, and short runs of digits marked to stand across the
// column, as the printed book sets them.
#pragma once

#include <string>
#include <string_view>

namespace book_html {

// `utf8` with & < > " ' as character references: safe in text and in a
// quoted attribute alike.
std::string escaped(std::string_view utf8);

// Escaped, each run of one or two half-width digits wrapped in
// <span class="tcy"> (three or more lie sideways in the column, as in the
// printed book).
std::string vertical_markup(std::string_view utf8);

}  // namespace book_html

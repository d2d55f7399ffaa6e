// The body of one month as vertical HTML, shared by the e-book and the
// site: a column a haiku, its pen name at the foot, a picture beside the
// haiku its tag pairs it with, and the breaks of the collection.
#pragma once

#include <functional>
#include <string>

#include "book/book.h"

namespace book_html {

// The id of a haiku's element within its month's page.
std::string haiku_id(size_t entry);

// `picture_src` gives the address of picture `n` (Book::pictures) from
// the month's page. Self-closing tags throughout, so the markup is XHTML
// as well as HTML.
std::string month_markup(const book::Book& book, size_t month,
                         const std::function<std::string(int picture)>& picture_src);

}  // namespace book_html

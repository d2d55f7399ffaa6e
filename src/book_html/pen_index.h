// The pen-name index of a book: every pen name once, in the order of its
// Shift-JIS bytes (the order the collections' own tools sort by), with
// the place of each of its haiku.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "book/book.h"

namespace book_html {

struct HaikuPlace {
  size_t month = 0;  // in Book::months
  size_t entry = 0;  // in Month::entries
};

struct PenNameEntry {
  book::Text pen;
  std::vector<HaikuPlace> haiku;  // in the book's order
};

// Haiku without a pen name are left out.
std::vector<PenNameEntry> pen_name_index(const book::Book& book);

// The index as the body of a page (作者別索引): a heading a pen name, a
// link to each of its haiku; `page_of` gives the address of a month's page.
std::string pen_index_markup(const book::Book& book, const std::function<std::string(size_t month)>& page_of);

}  // namespace book_html

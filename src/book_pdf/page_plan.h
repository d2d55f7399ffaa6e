// Which entries of the book go on which page. Every haiku takes one
// column, a "$$$$$" break an empty one; each month begins a page with its
// title and a blank column; a haiku with a picture has a page of its own.
// The first page is the title page. The plan holds no text: the pages are
// set from the book again as they are written.
#pragma once

#include <cstdint>
#include <vector>

#include "book/book.h"

namespace book_pdf {

enum class PageKind : uint8_t { title, text, picture };

struct PagePlan {
  PageKind kind = PageKind::text;
  bool month_title = false;  // the month's title stands in the first column
  uint32_t month = 0;
  uint32_t first = 0;  // the first entry on the page
  uint32_t count = 0;  // how many entries
};

std::vector<PagePlan> plan_pages(const book::Book& book, int columns);

// The page (0 the first) on which each month begins.
std::vector<uint32_t> month_pages(const std::vector<PagePlan>& pages, size_t months);

// Columns the month's title takes with the blank one after it.
inline constexpr int kTitleColumns = 2;

}  // namespace book_pdf

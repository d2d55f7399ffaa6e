/*
 * Deals the entries of each month out to pages in book order, then finds the page where each month
 * begins by walking that plan.
 */
#include "book_pdf/page_plan.h"

namespace book_pdf {

std::vector<PagePlan> plan_pages(const book::Book& book, int columns) {
  std::vector<PagePlan> pages;
  pages.push_back({PageKind::title, false, 0, 0, 0});
  for (uint32_t m = 0; m < book.months.size(); ++m) {
    const auto& entries = book.months[m].entries;
    PagePlan page{PageKind::text, true, m, 0, 0};
    // A month's first page holds fewer entries: with 10 columns it takes 8, the next one 10. The
    // fullness test is for equality, so columns must be at least kTitleColumns.
    int used = kTitleColumns;
    for (uint32_t e = 0; e < entries.size(); ++e) {
      if (entries[e].picture >= 0) {
        // The title goes out even with no haiku under it, when a month opens with a picture.
        if (page.month_title || page.count > 0) pages.push_back(page);
        pages.push_back({PageKind::picture, false, m, e, 1});
        page = {PageKind::text, false, m, e + 1, 0};
        used = 0;
        continue;
      }
      if (used == columns) {
        pages.push_back(page);
        page = {PageKind::text, false, m, e, 0};
        used = 0;
      }
      ++page.count;
      ++used;
    }
    if (page.month_title || page.count > 0) pages.push_back(page);
  }
  return pages;
}

std::vector<uint32_t> month_pages(const std::vector<PagePlan>& pages, size_t months) {
  std::vector<uint32_t> first(months, 0);
  std::vector<bool> seen(months, false);
  for (uint32_t p = 0; p < pages.size(); ++p) {
    const PagePlan& page = pages[p];
    // The title page carries month 0 too, so it must be passed over by its kind.
    if (page.kind == PageKind::title || page.month >= months || seen[page.month]) continue;
    seen[page.month] = true;
    first[page.month] = p;
  }
  return first;
}

}  // namespace book_pdf

/*
 * Gathers the haiku of all months under their pen names and renders them as lists of links.
 * pen_name_index stores places rather than text, and pen_index_markup looks them up in the same
 * book.
 */
#include "book_html/pen_index.h"

#include <map>

#include "book_html/html_text.h"
#include "book_html/month_markup.h"

namespace book_html {

namespace {

// Byte order: Shift-JIS lead bytes 0x81-0xFC sort after ASCII and the
// half-width katakana, as the bytes themselves do.
struct ByBytes {
  // The comparison treats char as unsigned, so 0x81 sorts after 'z' even where char is signed.
  bool operator()(const std::string& a, const std::string& b) const {
    return std::string_view(a).compare(b) < 0;
  }
};

}  // namespace

std::vector<PenNameEntry> pen_name_index(const book::Book& book) {
  std::map<std::string, PenNameEntry, ByBytes> by_pen;
  for (size_t m = 0; m < book.months.size(); ++m) {
    const std::vector<book::Entry>& entries = book.months[m].entries;
    for (size_t e = 0; e < entries.size(); ++e) {
      const book::Entry& entry = entries[e];
      // Entries made only for a picture have no pen name and drop out here too.
      if (entry.kind != book::EntryKind::haiku || entry.pen.sjis.empty()) continue;
      // The first use of a name creates an empty entry, which the next line recognises by its
      // empty list. Names are one only if their Shift-JIS bytes are equal.
      PenNameEntry& pen = by_pen[entry.pen.sjis];
      if (pen.haiku.empty()) pen.pen = entry.pen;
      pen.haiku.push_back({m, e});
    }
  }
  std::vector<PenNameEntry> index;
  index.reserve(by_pen.size());
  for (auto& [sjis, pen] : by_pen) index.push_back(std::move(pen));
  return index;
}

std::string pen_index_markup(const book::Book& book, const std::function<std::string(size_t month)>& page_of) {
  std::string body = "<h1>作者別索引</h1>\n";
  for (const PenNameEntry& pen : pen_name_index(book)) {
    body += "<section class=\"pen-name\">\n<h2>" + vertical_markup(pen.pen.utf8) + "</h2>\n<ul>\n";
    for (const HaikuPlace& place : pen.haiku) {
      const book::Entry& entry = book.months[place.month].entries[place.entry];
      // The fragment must be the id month_markup wrote: entry 4 links to "#h5" on its month's
      // page.
      body += "<li><a href=\"" + escaped(page_of(place.month)) + "#" + haiku_id(place.entry) + "\">" +
              vertical_markup(entry.text.utf8) + "</a></li>\n";
    }
    body += "</ul>\n</section>\n";
  }
  return body;
}

}  // namespace book_html

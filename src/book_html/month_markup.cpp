/*
 * Renders one month as a heading and then its entries in order. A break becomes an empty div; any
 * other entry gives a figure if it has a picture, then a paragraph with an id. The pen-name index
 * links to those ids through haiku_id, so both must count entries alike.
 */
#include "book_html/month_markup.h"

#include "book_html/html_text.h"

namespace book_html {

// Counts all entries, breaks included: entry 0 is "h1", and if entry 1 is a break, the haiku after
// it is "h3".
std::string haiku_id(size_t entry) {
  // Appended rather than added: GCC 12 at -O3 warns of an overlap in
  // "h" + std::string that cannot be.
  std::string id = "h";
  id += std::to_string(entry + 1);
  return id;
}

std::string month_markup(const book::Book& book, size_t month,
                         const std::function<std::string(int picture)>& picture_src) {
  const book::Month& m = book.months[month];
  std::string out;
  out += "<h1 class=\"month\">" + vertical_markup(m.title.utf8) + "</h1>\n";
  for (size_t e = 0; e < m.entries.size(); ++e) {
    const book::Entry& entry = m.entries[e];
    if (entry.kind == book::EntryKind::page_break) {
      out += "<div class=\"page-break\"></div>\n";
      continue;
    }
    // A negative index means there is no picture to show.
    if (entry.picture >= 0) {
      const PictureImage& image = book.pictures[static_cast<size_t>(entry.picture)].image;
      out += "<figure class=\"picture\"><img src=\"" + escaped(picture_src(entry.picture)) + "\" width=\"" +
             std::to_string(image.width) + "\" height=\"" + std::to_string(image.height) + "\" alt=\"" +
             escaped(book::text_of_sjis(entry.picture_name).utf8) + "\"/></figure>\n";
    }
    // An entry that only carries a picture has empty text and still gets its paragraph and id.
    out += "<p class=\"haiku\" id=\"" + haiku_id(e) + "\"><span class=\"text\">" + vertical_markup(entry.text.utf8) +
           "</span>";
    if (!entry.pen.utf8.empty()) out += "<span class=\"pen\">" + vertical_markup(entry.pen.utf8) + "</span>";
    out += "</p>\n";
  }
  return out;
}

}  // namespace book_html

/*
 * Turns a book into the files of a static site, held in memory as names and bytes. A month's
 * position in book.months ties them together: it gives the page's name, the links to the months
 * before and after, and the number by which a search entry finds its month. site_files puts the
 * list together, with html_page as the common frame of the HTML pages. Titles are escaped for HTML
 * in the pages, while the search data goes through json_string.
 */
#include "book_site/site_pages.h"

#include "book_html/html_text.h"
#include "book_html/month_markup.h"
#include "book_html/page_names.h"
#include "book_html/pen_index.h"
#include "book_html/picture_png.h"
#include "book_html/vertical_style.h"
#include "book_site/json_text.h"
#include "book_site/search_script.h"

namespace book_site {

namespace {

using book_html::escaped;

// Each is both a file's name and the link to it; the links are relative, so these files have to
// stay in one folder.
constexpr char kStyle[] = "style.css";
constexpr char kPenNames[] = "pen-names.html";

// The site's own rules after the vertical page's: the index reads across;
// a vertical page keeps its columns to the screen's height and scrolls
// them sideways inside the page, so a phone keeps the page at its own
// width and does not zoom out to the whole month; a month prints on its
// own sheet.
constexpr char kSiteStyle[] = R"(html.across {
  -epub-writing-mode: horizontal-tb;
  -webkit-writing-mode: horizontal-tb;
  writing-mode: horizontal-tb;
}
html.columns, html.columns body {
  width: 100%;
  height: 100%;
  margin: 0;
  overflow: hidden;
}
html.columns main {
  box-sizing: border-box;
  width: 100%;
  height: 100%;
  max-height: 40em;
  padding: 1em;
  overflow-x: auto;
}
nav.site {
  font-size: 0.85em;
  margin-left: 1.5em;
}
nav.site a {
  margin-bottom: 1em;
}
#results .pen, #results .month {
  margin-left: 1em;
  color: #555;
}
@media print {
  nav.site, form.search {
    display: none;
  }
  html.columns, html.columns body, html.columns main {
    width: auto;
    height: auto;
    max-height: none;
    overflow: visible;
  }
}
)";

// The index, the month links, the search data and the pen-name index take the name from here, so a
// link matches the file site_files adds.
std::string month_page(size_t m) { return book_html::month_stem(m) + ".html"; }

// Only the title is escaped here; layout, body and scripts go in as they are. The layout becomes
// the class of the html element and so picks the rules of kSiteStyle. The scripts follow the body
// because search.js looks up its elements as soon as it runs.
std::string html_page(const std::string& title, const char* layout, const std::string& body,
                      const std::string& scripts = "") {
  return std::string("<!DOCTYPE html>\n<html lang=\"ja\" class=\"") + layout +
         "\">\n<head>\n<meta charset=\"UTF-8\"/>\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>" +
         escaped(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + kStyle + "\"/>\n</head>\n<body>\n" + body +
         scripts + "</body>\n</html>\n";
}

std::string site_nav(const book::Book& book, size_t m) {
  std::string nav = "<nav class=\"site\"><a href=\"index.html\">目次</a>";
  // The first month has no link back and the last none forward; m + 1 is compared, so nothing is
  // subtracted from an unsigned size.
  if (m > 0) nav += " <a href=\"" + month_page(m - 1) + "\" rel=\"prev\">前の月</a>";
  if (m + 1 < book.months.size()) nav += " <a href=\"" + month_page(m + 1) + "\" rel=\"next\">次の月</a>";
  return nav + " <a href=\"" + kPenNames + "\">作者別索引</a></nav>\n";
}

std::string index_page(const book::Book& book, const std::string& title) {
  std::string body = "<h1>" + escaped(title) + "</h1>\n"
                     "<form class=\"search\" role=\"search\" onsubmit=\"return false\">\n"
                     "<label for=\"search\">句と俳号を探す</label>\n"
                     "<input id=\"search\" type=\"search\" autocomplete=\"off\"/>\n</form>\n"
                     "<p id=\"result-count\"></p>\n<ol id=\"results\"></ol>\n";
  std::string year;
  bool open = false;
  for (size_t m = 0; m < book.months.size(); ++m) {
    const std::string& month_title = book.months[m].title.utf8;
    const std::string this_year = year_of(month_title);
    // A section lasts while the year stays the same from one month to the next: 91年12月, 92年01月,
    // 92年02月 give two. A year that returns after another gets a second section. The flag is needed
    // because a first month without a year equals the initial empty year and would open no
    // section.
    if (!open || this_year != year) {
      if (open) body += "</ul>\n</section>\n";
      year = this_year;
      open = true;
      body += "<section class=\"year\">\n<h2>" + escaped(year.empty() ? "その他" : year) + "</h2>\n<ul>\n";
    }
    body += "<li><a href=\"" + month_page(m) + "\">" + escaped(month_title) + "</a></li>\n";
  }
  if (open) body += "</ul>\n</section>\n";
  body += std::string("<p><a href=\"") + kPenNames + "\">作者別索引</a></p>\n";
  return html_page(title, "across", body,
                   "<script src=\"search-index.js\"></script>\n<script src=\"search.js\"></script>\n");
}

// window.veldorIndex: the months' pages and titles, and every haiku as
// [month, id, text, pen name].
std::string search_index(const book::Book& book) {
  std::string out = "window.veldorIndex = {\"months\": [\n";
  for (size_t m = 0; m < book.months.size(); ++m)
    out += std::string(m ? ",\n" : "") + "{\"page\": " + json_string(month_page(m)) +
           ", \"title\": " + json_string(book.months[m].title.utf8) + "}";
  out += "\n], \"haiku\": [\n";
  // A flag and not the counters, since the first month may hold no haiku and a comma before the
  // first entry would break the script.
  bool first = true;
  for (size_t m = 0; m < book.months.size(); ++m) {
    const std::vector<book::Entry>& entries = book.months[m].entries;
    for (size_t e = 0; e < entries.size(); ++e) {
      if (entries[e].kind != book::EntryKind::haiku) continue;
      // The id counts all entries of the month, not only its haiku: after one entry of another
      // kind at 0, the first haiku has haiku_id(1). The script joins it to the month's page as the
      // link's fragment.
      out += std::string(first ? "" : ",\n") + "[" + std::to_string(m) + ", " +
             json_string(book_html::haiku_id(e)) + ", " + json_string(entries[e].text.utf8) + ", " +
             json_string(entries[e].pen.utf8) + "]";
      first = false;
    }
  }
  return out + "\n]};\n";
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string year_of(const std::string& title) {
  static const std::string kYear = "年";
  static const std::string kWideZero = "０";  // EF BC 90 ... EF BC 99
  size_t at = 0;
  while (at < title.size()) {
    if (is_ascii_digit(title[at])) {
      ++at;
    } else if (title.compare(at, 2, kWideZero, 0, 2) == 0 && at + 2 < title.size() &&
               static_cast<unsigned char>(title[at + 2]) >= 0x90 && static_cast<unsigned char>(title[at + 2]) <= 0x99) {
      // A full-width digit is three bytes: the first two are compared with those of ０, the third
      // has to lie in 90 to 99.
      at += 3;
    } else {
      break;
    }
  }
  // Without a digit in front, 年 alone is no year. For 91年04月 the scan stops at 2 and the result is
  // the first five bytes, 年 being three; 1991/04 gives an empty string.
  if (at == 0 || title.compare(at, kYear.size(), kYear) != 0) return "";
  return title.substr(0, at + kYear.size());
}

bool site_files(const book::Book& book, const std::string& title_asked, std::vector<SiteFile>& files,
                std::string& error) {
  std::string title = title_asked.empty() ? book::default_title(book) : title_asked;
  // Also catches a title given as blanks only, which is not empty and so did not get the default
  // above.
  if (title.find_first_not_of(" \t") == std::string::npos) title = "句集";
  files.clear();
  files.push_back({"index.html", index_page(book, title)});
  files.push_back({kStyle, std::string(book_html::kVerticalStyle) + kSiteStyle});
  files.push_back({"search.js", kSearchScript});
  files.push_back({"search-index.js", search_index(book)});
  for (size_t m = 0; m < book.months.size(); ++m)
    files.push_back({month_page(m), html_page(book.months[m].title.utf8, "columns",
                                              "<main>\n" + site_nav(book, m) +
                                                  book_html::month_markup(book, m, book_html::picture_path) +
                                                  "</main>\n")});
  files.push_back({kPenNames, html_page("作者別索引", "columns",
                                        "<main>\n<nav class=\"site\"><a href=\"index.html\">目次</a></nav>\n" +
                                            book_html::pen_index_markup(book, month_page) + "</main>\n")});
  for (size_t n = 0; n < book.pictures.size(); ++n) {
    // An empty result means the picture could not be converted. The list is then left partly
    // filled, so a caller must not use it after false. The number n gives the file the same name
    // that month_markup gets through picture_path.
    const std::vector<uint8_t> png = book_html::picture_png(book.pictures[n].image);
    if (png.empty()) {
      error = book.pictures[n].path + ": cannot be made a PNG";
      return false;
    }
    files.push_back({book_html::picture_path(static_cast<int>(n)), std::string(png.begin(), png.end())});
  }
  return true;
}

}  // namespace book_site

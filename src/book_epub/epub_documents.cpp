/*
 * Generates the files of the e-book from a book already read. epub_files settles the title, then
 * builds the package document, navigation, stylesheet, month pages, pen-name index and PNGs in a
 * fixed order. Month and picture names come from month_file and picture_file wherever they appear,
 * so links, manifest items and stored paths agree. Those names are relative to the package's
 * folder, which epub_files puts in front when it names a container entry.
 */
#include "book_epub/epub_documents.h"

#include "book_epub/epub_identifier.h"
#include "book_html/html_text.h"
#include "book_html/month_markup.h"
#include "book_html/page_names.h"
#include "book_html/pen_index.h"
#include "book_html/picture_png.h"
#include "book_html/vertical_style.h"

namespace book_epub {

namespace {

using book_html::escaped;

// The package's folder. kContainer spells it out again, so the two must change together.
constexpr char kContent[] = "EPUB/";
constexpr char kPenNames[] = "pen-names.xhtml";

// Both the manifest id that the spine refers to and the stem of the page's file name.
std::string month_id(size_t m) { return book_html::month_stem(m); }

// `title` is plain text and is escaped here; `body` goes in as it is and must already be
// well-formed XHTML. The stylesheet link is relative, so the page has to lie in the same folder as
// style.css.
std::string xhtml_page(const std::string& title, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
         "xml:lang=\"ja\" lang=\"ja\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
         escaped(title) +
         "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n" + body +
         "</body>\n</html>\n";
}

// `title` goes only into the document's head, as the visible heading is fixed. The links are bare
// file names because the pages lie beside this document.
std::string nav_document(const book::Book& book, const std::string& title) {
  std::string body = "<nav epub:type=\"toc\" id=\"toc\">\n<h1>目次</h1>\n<ol>\n";
  for (size_t m = 0; m < book.months.size(); ++m)
    body += "<li><a href=\"" + month_file(m) + "\">" + book_html::vertical_markup(book.months[m].title.utf8) +
            "</a></li>\n";
  body += std::string("<li><a href=\"") + kPenNames + "\">作者別索引</a></li>\n</ol>\n</nav>\n";
  return xhtml_page(title, body);
}

// month_file is handed over to give each link its page, so the index uses the names the pages are
// stored under.
std::string pen_name_document(const book::Book& book) {
  return xhtml_page("作者別索引", book_html::pen_index_markup(book, month_file));
}

// gmtime_r gives UTC whatever the host's time zone, as the closing Z states: 0 becomes
// 1970-01-01T00:00:00Z.
std::string utc_time(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// EPUB wants each file of the package listed in the manifest, so a file added in epub_files needs
// an item here as well. The identifier comes from the book alone: another title or modification
// time leaves it the same.
std::string package_document(const book::Book& book, const EpubMetadata& metadata, const std::string& title) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\" "
      "xml:lang=\"ja\">\n<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
      "<dc:identifier id=\"book-id\">" +
      book_identifier(book) + "</dc:identifier>\n<dc:title>" + escaped(title) +
      "</dc:title>\n<dc:language>ja</dc:language>\n<meta property=\"dcterms:modified\">" +
      utc_time(metadata.modified) + "</meta>\n</metadata>\n<manifest>\n" +
      "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
      "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n";
  for (size_t m = 0; m < book.months.size(); ++m)
    out += "<item id=\"" + month_id(m) + "\" href=\"" + month_file(m) +
           "\" media-type=\"application/xhtml+xml\"/>\n";
  out += std::string("<item id=\"pen-names\" href=\"") + kPenNames + "\" media-type=\"application/xhtml+xml\"/>\n";
  // The id carries the number unpadded, the file name padded: picture 0 is "picture-1" in
  // "images/picture-001.png".
  for (size_t n = 0; n < book.pictures.size(); ++n)
    out += "<item id=\"picture-" + std::to_string(n + 1) + "\" href=\"" + picture_file(static_cast<int>(n)) +
           "\" media-type=\"image/png\"/>\n";
  // The spine is the reading order: contents, months, index. It runs right to left to suit
  // vertical writing, and each idref must be the id of a manifest item.
  out += "</manifest>\n<spine page-progression-direction=\"rtl\">\n<itemref idref=\"nav\"/>\n";
  for (size_t m = 0; m < book.months.size(); ++m)
    out += "<itemref idref=\"" + month_id(m) + "\"/>\n";
  out += "<itemref idref=\"pen-names\"/>\n</spine>\n</package>\n";
  return out;
}

// A reading system looks here first to find the package document, so the path must match where
// epub_files stores it.
constexpr char kContainer[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n<rootfile full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "</rootfiles>\n</container>\n";

}  // namespace

std::string month_file(size_t m) { return month_id(m) + ".xhtml"; }
std::string picture_file(int n) { return book_html::picture_path(n); }

bool epub_files(const book::Book& book, const EpubMetadata& metadata, std::vector<EpubFile>& files,
                std::string& error) {
  // A title of only spaces is not empty, so it skips the default and is replaced by the fixed
  // title below. The same happens to a default that comes out blank.
  std::string title = metadata.title.empty() ? book::default_title(book) : metadata.title;
  // A package needs a title with text in it.
  if (title.find_first_not_of(" \t") == std::string::npos) title = "句集";
  const std::string content = kContent;
  // Earlier contents are dropped. When a picture fails later on, `files` keeps the part built so
  // far.
  files.clear();
  files.push_back({"mimetype", "application/epub+zip", false});
  files.push_back({"META-INF/container.xml", kContainer, true});
  files.push_back({content + "package.opf", package_document(book, metadata, title), true});
  files.push_back({content + "nav.xhtml", nav_document(book, title), true});
  files.push_back({content + "style.css", book_html::kVerticalStyle, true});
  // The month's title goes in raw for the page's head, where xhtml_page escapes it; month_markup
  // writes the visible heading itself.
  for (size_t m = 0; m < book.months.size(); ++m)
    files.push_back({content + month_file(m),
                     xhtml_page(book.months[m].title.utf8, book_html::month_markup(book, m, picture_file)), true});
  files.push_back({content + kPenNames, pen_name_document(book), true});
  for (size_t n = 0; n < book.pictures.size(); ++n) {
    const std::vector<uint8_t> png = book_html::picture_png(book.pictures[n].image);
    // An empty result counts as failure and ends the whole build, because the manifest made above
    // already lists this picture.
    if (png.empty()) {
      error = book.pictures[n].path + ": cannot be made a PNG";
      return false;
    }
    // Already compressed: stored as it is.
    files.push_back({content + picture_file(static_cast<int>(n)), std::string(png.begin(), png.end()), false});
  }
  return true;
}

}  // namespace book_epub

/*
 * Sets a book in two passes over one page plan and has qpdf write the result. PdfBook::set() opens
 * the fonts, plans the pages and sets them into a scratch string, which fills the CID tables;
 * PdfBook::write() then makes the fonts from those tables and builds the page tree, bookmarks and
 * document information. Page contents are left as stream providers, which set a page again when
 * qpdf asks for it inside writer.write(). Both passes share the Setting, so write() may be called
 * only after set() has returned true.
 */
#include "book_pdf/pdf_book.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "book_pdf/font_objects.h"
#include "book_pdf/glyph_ids.h"
#include "book_pdf/page_content.h"
#include "book_pdf/page_plan.h"
#include "book_pdf/picture_objects.h"
#include "book_pdf/shaping_font.h"
#include "book_pdf/vertical_setter.h"

namespace book_pdf {

namespace {

using Handle = QPDFObjectHandle;

// The progress of the writing, the second setting of each page.
struct Writing {
  // The references reach into the Setting and the caller's progress, and the page streams refer to
  // this struct in turn: all of them must live until writer.write() returns.
  std::vector<PagePlan>& plan;
  PageContent& content;
  const Progress& progress;
  // One buffer serves all the page streams, so its content is good only until the next page is
  // set.
  std::string buffer;
};

// One page's content stream, set when qpdf asks for it.
class PageStream : public QPDFObjectHandle::StreamDataProvider {
 public:
  PageStream(Writing& writing, uint32_t index) : writing_(writing), index_(index) {}
  void provideStreamData(QPDFObjGen const&, Pipeline* pipeline) override {
    writing_.content.write(writing_.plan[index_], index_, writing_.buffer);
    pipeline->write(reinterpret_cast<const unsigned char*>(writing_.buffer.data()), writing_.buffer.size());
    // qpdf requires a provider to finish the pipeline, or the stream's data would not be complete.
    pipeline->finish();
    // Counts on from the first pass: with 40 pages that pass reports 1 to 40 of 80, and page index
    // 0 reports 41 here.
    if (writing_.progress) writing_.progress(writing_.plan.size() + index_ + 1, 2 * writing_.plan.size());
  }

 private:
  Writing& writing_;
  uint32_t index_;
};

// Two decimals at most, trailing zeros cut: 420.50 is written as 420.5.
Handle number(double v) { return Handle::newReal(v, 2, true); }

Handle media_box(const PageDesign& design) {
  Handle box = Handle::newArray();
  for (double v : {0.0, 0.0, design.width, design.height}) box.appendItem(number(v));
  return box;
}

// A bookmark for every month, to the page it begins on.
void add_outline(QPDF& pdf, const book::Book& book, const std::vector<Handle>& pages,
                 const std::vector<uint32_t>& first_pages) {
  // Without months there is no first or last item to link, so the document gets no outline at all.
  if (book.months.empty()) return;
  Handle outlines = pdf.makeIndirectObject(Handle::newDictionary());
  outlines.replaceKey("/Type", Handle::newName("/Outlines"));
  std::vector<Handle> items;
  for (size_t m = 0; m < book.months.size(); ++m) {
    // The items point at their parent and at each other in both directions; such cycles can be
    // written only between indirect objects.
    Handle item = pdf.makeIndirectObject(Handle::newDictionary());
    item.replaceKey("/Title", Handle::newUnicodeString(book.months[m].title.utf8));
    item.replaceKey("/Parent", outlines);
    Handle destination = Handle::newArray();
    // first_pages must have a place for every month, each a valid index into pages.
    destination.appendItem(pages[first_pages[m]]);
    destination.appendItem(Handle::newName("/Fit"));
    item.replaceKey("/Dest", destination);
    if (!items.empty()) {
      item.replaceKey("/Prev", items.back());
      items.back().replaceKey("/Next", item);
    }
    items.push_back(item);
  }
  outlines.replaceKey("/First", items.front());
  outlines.replaceKey("/Last", items.back());
  // A positive count makes the list of bookmarks stand open.
  outlines.replaceKey("/Count", Handle::newInteger(static_cast<long long>(items.size())));
  pdf.getRoot().replaceKey("/Outlines", outlines);
  pdf.getRoot().replaceKey("/PageMode", Handle::newName("/UseOutlines"));
}

void add_info(QPDF& pdf, const book::Book& book, const std::string& title) {
  std::string subject;
  // Titles are joined with a 、 between them: months A and B give "A、B".
  for (const book::Month& month : book.months) subject += (subject.empty() ? "" : "、") + month.title.utf8;
  Handle info = pdf.makeIndirectObject(Handle::newDictionary());
  info.replaceKey("/Title", Handle::newUnicodeString(title));
  info.replaceKey("/Subject", Handle::newUnicodeString(subject));
  info.replaceKey("/Creator", Handle::newUnicodeString("veldor-book"));
  pdf.getTrailer().replaceKey("/Info", info);
}

bool open_fonts(const PdfBookOptions& options, ShapingFont& first, std::unique_ptr<ShapingFont>& second,
                std::string& error) {
  // A font named in the options takes the place of the default family; fontconfig's default is not
  // looked up then.
  std::optional<FontFile> file = options.font ? options.font : installed_font(kDefaultFamily);
  if (!file) {
    error = "no font: IPAex Mincho is not installed (Debian: fonts-ipaexfont-mincho); name one with --font FILE";
    return false;
  }
  if (!first.open(*file, error)) return false;
  // The second font is an extra. It is passed over when it is the same file as the first, and a
  // failure to open it is dropped, leaving `second` null and the book set with one font.
  if (std::optional<FontFile> other = installed_font(kSecondFamily); other && other->path != file->path) {
    second = std::make_unique<ShapingFont>();
    std::string ignored;
    if (!second->open(*other, ignored)) second.reset();
  }
  return true;
}

}  // namespace

// Everything the pages are set with, the first time and as they are written.
struct PdfBook::Setting {
  // The setter keeps the addresses of the fonts and tables, so the Setting stays in one place on
  // the heap. Members are destroyed in reverse order, which takes the setter and the content away
  // before the fonts they were built on.
  ShapingFont first;
  std::unique_ptr<ShapingFont> second;
  std::unique_ptr<CidTable> first_ids, second_ids;
  std::unique_ptr<VerticalSetter> setter;
  PageDesign design;
  std::vector<PagePlan> plan;
  std::string title;
  std::unique_ptr<PageContent> content;
};

// The book is kept by reference and must outlive this object; the options are copied.
PdfBook::PdfBook(const book::Book& book, const PdfBookOptions& options) : book_(book), options_(options) {}

// Defined here because the unique_ptr can delete a Setting only where that type is complete.
PdfBook::~PdfBook() = default;

bool PdfBook::set(const Progress& progress, std::string& error) {
  // A fresh Setting for each call. If the fonts fail it stays behind without setter or content, so
  // write() must not follow.
  setting_ = std::make_unique<Setting>();
  Setting& s = *setting_;
  if (!open_fonts(options_, s.first, s.second, error)) return false;
  s.first_ids = std::make_unique<CidTable>(s.first);
  if (s.second) s.second_ids = std::make_unique<CidTable>(*s.second);
  s.setter = std::make_unique<VerticalSetter>(s.first, *s.first_ids, s.second.get(), s.second_ids.get());
  s.design = design_for(options_.paper);
  // The plan depends on the paper through the number of columns, so the design has to come first.
  s.plan = plan_pages(book_, s.design.columns);
  s.title = options_.title.empty() ? book::default_title(book_) : options_.title;
  s.content = std::make_unique<PageContent>(book_, s.design, *s.setter, s.title);

  // Every page set once: every glyph known before the fonts are made.
  std::string scratch;
  // The text written to scratch is thrown away; what counts is the glyphs entered in the tables on
  // the way. The pages are set in plan order.
  for (uint32_t p = 0; p < s.plan.size(); ++p) {
    s.content->write(s.plan[p], p, scratch);
    if (progress) progress(p + 1, 2 * s.plan.size());
  }
  report_.pages = s.plan.size();
  report_.missing = s.content->missing();
  // The tables are closed only after the last page has been set, since setting a page may still
  // add glyphs.
  s.first_ids->close();
  if (s.second_ids) s.second_ids->close();
  return true;
}

bool PdfBook::write(FILE* out, const Progress& progress, std::string& error) {
  Setting& s = *setting_;
  const book::Book& book = book_;
  try {
    QPDF pdf;
    // Gives the document its root and an empty page tree, both of which are filled in below.
    pdf.emptyPDF();
    Handle fonts = Handle::newDictionary();
    Handle type0;
    if (!make_font_objects(pdf, s.first, *s.first_ids, type0, error)) return false;
    fonts.replaceKey("/F0", type0);
    // The second font is embedded only when its table has grown beyond a single entry; otherwise
    // the resources name /F0 alone.
    if (s.second_ids && s.second_ids->entries().size() > 1) {
      if (!make_font_objects(pdf, *s.second, *s.second_ids, type0, error)) return false;
      fonts.replaceKey("/F1", type0);
    }
    Handle text_resources = Handle::newDictionary();
    text_resources.replaceKey("/Font", fonts);
    // Made indirect so that the pages without a picture share one resource dictionary.
    text_resources = pdf.makeIndirectObject(text_resources);

    std::vector<Handle> pictures;
    // Made in the order of book.pictures, so an entry's picture number is also the index here. A
    // picture used on several pages is stored once.
    for (const book::Picture& picture : book.pictures) pictures.push_back(make_picture_object(pdf, picture.image));

    Writing writing{s.plan, *s.content, progress, {}};
    Handle tree = pdf.getRoot().getKey("/Pages");
    Handle kids = Handle::newArray();
    std::vector<Handle> pages;
    pages.reserve(s.plan.size());
    const Handle box = media_box(s.design);
    for (uint32_t p = 0; p < s.plan.size(); ++p) {
      const PagePlan& plan = s.plan[p];
      Handle page = Handle::newDictionary();
      page.replaceKey("/Type", Handle::newName("/Page"));
      page.replaceKey("/Parent", tree);
      page.replaceKey("/MediaBox", box);
      if (plan.kind == PageKind::picture) {
        // Not negative here: plan_pages() makes a picture page only for an entry whose picture is
        // 0 or more.
        const int k = book.months[plan.month].entries[plan.first].picture;
        Handle objects = Handle::newDictionary();
        objects.replaceKey("/" + PageContent::picture_resource(k), pictures[static_cast<size_t>(k)]);
        Handle resources = Handle::newDictionary();
        resources.replaceKey("/Font", fonts);
        resources.replaceKey("/XObject", objects);
        page.replaceKey("/Resources", resources);
      } else {
        page.replaceKey("/Resources", text_resources);
      }
      Handle stream = pdf.newStream();
      // Nothing is set yet: the provider keeps the page's index and runs during writer.write().
      // The null filter says the data comes uncompressed.
      stream.replaceStreamData(std::make_shared<PageStream>(writing, p), Handle::newNull(), Handle::newNull());
      page.replaceKey("/Contents", stream);
      // Indirect before it is stored, so that /Kids and the bookmarks refer to the same page
      // object.
      page = pdf.makeIndirectObject(page);
      kids.appendItem(page);
      pages.push_back(page);
    }
    tree.replaceKey("/Kids", kids);
    tree.replaceKey("/Count", Handle::newInteger(static_cast<long long>(s.plan.size())));

    add_outline(pdf, book, pages, month_pages(s.plan, book.months.size()));
    add_info(pdf, book, s.title);
    Handle preferences = Handle::newDictionary();
    // Tells the viewer that the pages are read from right to left, which matters when two are
    // shown side by side.
    preferences.replaceKey("/Direction", Handle::newName("/R2L"));
    preferences.replaceKey("/DisplayDocTitle", Handle::newBool(true));
    pdf.getRoot().replaceKey("/ViewerPreferences", preferences);

    QPDFWriter writer(pdf);
    // The false leaves `out` open: closing it is the caller's task.
    writer.setOutputFile("the book", out, false);
    writer.setObjectStreamMode(qpdf_o_generate);
    // The file's ID is worked out from its content and not from the time, so equal content gives
    // an equal ID.
    writer.setDeterministicID(true);
    // The second setting of the pages happens inside this call, and an exception thrown there ends
    // up in the handler below.
    writer.write();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The last bytes may still lie in the stdio buffer, so a full disk can show itself only at this
  // flush.
  if (std::fflush(out) != 0 || std::ferror(out)) {
    error = std::string("cannot be written (") + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace book_pdf

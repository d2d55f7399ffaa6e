// A book as a PDF: vertical pages (page_design.h, page_plan.h) set with
// HarfBuzz, objects, streams, compression and the cross-reference table
// by qpdf. The pages are planned and set once to learn every glyph (the
// font subset must be whole before the first page is written), and set
// again as qpdf writes each page: no page's content is held longer than
// its writing takes.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "book/book.h"
#include "book_pdf/font_files.h"
#include "book_pdf/page_design.h"

namespace book_pdf {

struct PdfBookOptions {
  Paper paper = Paper::a5;
  std::optional<FontFile> font;  // none: IPAex Mincho by fontconfig
  std::string title;             // empty: from the months' titles
};

struct PdfBookReport {
  size_t pages = 0;
  long missing = 0;  // characters set as 〓: no font had them
};

// Called as pages are set: `done` of `total` steps (each page twice).
using Progress = std::function<void(size_t done, size_t total)>;

class PdfBook {
 public:
  PdfBook(const book::Book& book, const PdfBookOptions& options);
  ~PdfBook();
  PdfBook(const PdfBook&) = delete;
  PdfBook& operator=(const PdfBook&) = delete;

  // Opens the fonts, plans the pages and sets each once; false with
  // `error` set when a font cannot be had.
  bool set(const Progress& progress, std::string& error);
  // Then writes the book to `out`; false with `error` set when that fails.
  bool write(FILE* out, const Progress& progress, std::string& error);

  const PdfBookReport& report() const { return report_; }

 private:
  struct Setting;
  const book::Book& book_;
  PdfBookOptions options_;
  PdfBookReport report_;
  std::unique_ptr<Setting> setting_;
};

}  // namespace book_pdf

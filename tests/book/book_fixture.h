// Running veldor-book and the tools that read its PDF (poppler, qpdf,
// Ghostscript), and making collections to feed it.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

struct ToolRun {
  int code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// A shell command, its standard output and error kept apart.
ToolRun run_tool(const std::string& command);

// veldor-book with these arguments, run in `dir`.
ToolRun run_book(const TempDir& dir, const std::string& arguments);

// A collection as VELDOR writes one: the header of `month`, an empty
// line, then the lines (UTF-8 here, Shift-JIS in the file), each ending in
// `line_end`.
std::string collection_bytes(const std::string& month, const std::vector<std::string>& lines,
                             const std::string& line_end = "\r\n");
// A haiku line as the gathering lays it out: the haiku padded to 31
// full-width characters, three spaces, the pen name in 【】 padded to 5.
std::string haiku_line(const std::string& haiku, const std::string& pen);

// pdftotext -layout of a PDF, a page at a time: the lines of each page with
// their leading and trailing spaces and the page number dropped.
std::vector<std::vector<std::string>> pdf_text_pages(const std::string& pdf);

// A page rendered in grey (0 black ... 255 white).
struct GreyPage {
  int width = 0, height = 0;
  std::vector<unsigned char> dots;
  unsigned char at(int x, int y) const { return dots[static_cast<size_t>(y * width + x)]; }
};
// By pdftoppm or by Ghostscript, page `page` (1 the first) at `dpi`.
GreyPage render_with_poppler(const std::string& pdf, int page, int dpi, const std::string& work);
GreyPage render_with_ghostscript(const std::string& pdf, int page, int dpi, const std::string& work);

// The bytes of a file ("" when it cannot be read).
std::string file_bytes(const std::string& path);

// The sample collections of the source tree.
std::string sample_path(const std::string& name);
// The haiku of a collection file in order, as the book should give them
// back: the text and the pen name, as UTF-8.
struct ExpectedHaiku {
  std::string text, pen;
};
std::vector<ExpectedHaiku> haiku_of(const std::string& collection_path);

// veldor-book: collections of VELDOR as a printed book in vertical
// writing.
//
//   veldor-book --pdf [--paper a5|b6|a4] [--font FILE] [--title TEXT] COLLECTION... -o BOOK.pdf
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "book/book.h"
#include "book/book_reader.h"
#include "book_pdf/pdf_book.h"
#include "book_tool/book_options.h"
#include "book_tool/output_file.h"
#include "book_tool/progress_line.h"
#include "platform/dos/drives.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int fail(const std::string& message) {
  std::fprintf(stderr, "veldor-book: %s\n", message.c_str());
  return kFailed;
}

std::string current_folder() {
  char buffer[PATH_MAX];
  return ::getcwd(buffer, sizeof buffer) ? buffer : "/";
}

int make_pdf(const book_tool::BookOptions& options) {
  // Pictures are found as the program finds them, from the folder the
  // command runs in.
  dos::drives_init(current_folder());
  book::Book book;
  std::string error;
  if (!book::read_book(options.collections, book, error)) return fail(error);
  for (const std::string& note : book.notes) std::fprintf(stderr, "veldor-book: %s\n", note.c_str());

  book_pdf::PdfBookOptions pdf;
  pdf.paper = *book_pdf::paper_named(options.paper);
  if (!options.font.empty()) pdf.font = book_pdf::FontFile{options.font, 0};
  pdf.title = options.title;

  book_pdf::PdfBook pdf_book(book, pdf);
  book_tool::ProgressLine progress;
  const auto show = [&progress](size_t done, size_t total) { progress.update(done, total, total / 2); };
  if (!pdf_book.set(show, error)) {
    progress.finish();
    return fail(error);
  }
  book_tool::OutputFile output;
  if (!output.open(options.target, error)) {
    progress.finish();
    return fail(error);
  }
  const bool written = pdf_book.write(output.stream(), show, error);
  progress.finish();
  if (!written)
    return fail(options.target == "-" ? "standard output: " + error
                                      : options.target + ": " + error + "; an older book is left as it was");
  if (!output.commit(error)) return fail(error);
  const long missing = pdf_book.report().missing;
  if (missing > 0)
    std::fprintf(stderr, "veldor-book: %ld character%s no font has, set as 〓\n", missing, missing == 1 ? "" : "s");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A limit on file sizes is a full disk: a write that fails, not a
  // signal that ends the command with its work file still there.
  std::signal(SIGXFSZ, SIG_IGN);
  book_tool::BookOptions options;
  std::string error;
  if (!book_tool::parse_book_options(argc, argv, options, error)) {
    std::fprintf(stderr, "veldor-book: %s\n%s", error.c_str(), book_tool::kBookUsage);
    return kUsage;
  }
  if (options.help) {
    std::fputs(book_tool::kBookUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::puts("veldor-book " VELDOR_VERSION);
    return 0;
  }
  return make_pdf(options);
}

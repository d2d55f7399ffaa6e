// veldor-book: collections of VELDOR as a book in vertical writing:
// printed, an e-book or a web site.
//
//   veldor-book --pdf [--paper a5|b6|a4] [--font FILE] [--title TEXT] COLLECTION... -o BOOK.pdf
//   veldor-book --epub [--title TEXT] COLLECTION... -o BOOK.epub
//   veldor-book --site DIR [--title TEXT] COLLECTION|FOLDER...
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_reader.h"
#include "book_epub/epub_book.h"
#include "book_pdf/pdf_book.h"
#include "book_site/site_book.h"
#include "book_tool/book_options.h"
#include "book_tool/collection_folders.h"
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

// The collections as a book, its notes told; false with `error` set.
bool read_collections(const book_tool::BookOptions& options, book::Book& book, std::string& error) {
  // Pictures are found as the program finds them, from the folder the
  // command runs in.
  dos::drives_init(current_folder());
  if (!book::read_book(options.collections, book, error)) return false;
  for (const std::string& note : book.notes) std::fprintf(stderr, "veldor-book: %s\n", note.c_str());
  return true;
}

// SOURCE_DATE_EPOCH where it is set, for a build that gives the same
// bytes every time; else now.
std::time_t modification_time() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && seconds >= 0) return static_cast<std::time_t>(seconds);
  }
  return std::time(nullptr);
}

int make_epub(const book_tool::BookOptions& options) {
  book::Book book;
  std::string error;
  if (!read_collections(options, book, error)) return fail(error);
  book_epub::EpubMetadata metadata;
  metadata.title = options.title;
  metadata.modified = modification_time();
  book_tool::OutputFile output;
  if (!output.open(options.target, error)) return fail(error);
  if (!book_epub::write_epub(book, metadata, output.stream(), error))
    return fail(options.target == "-" ? "standard output: " + error
                                      : options.target + ": " + error + "; an older book is left as it was");
  if (!output.commit(error)) return fail(error);
  return 0;
}

int make_site(book_tool::BookOptions options) {
  book::Book book;
  std::string error;
  std::vector<std::string> collections;
  if (!book_tool::expand_collection_folders(options.collections, collections, error)) return fail(error);
  options.collections = collections;
  if (!read_collections(options, book, error)) return fail(error);
  if (!book_site::write_site(book, options.title, options.target, error)) return fail(error);
  return 0;
}

int make_pdf(const book_tool::BookOptions& options) {
  book::Book book;
  std::string error;
  if (!read_collections(options, book, error)) return fail(error);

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
  switch (options.output) {
    case book_tool::Output::epub:
      return make_epub(options);
    case book_tool::Output::site:
      return make_site(options);
    default:
      return make_pdf(options);
  }
}

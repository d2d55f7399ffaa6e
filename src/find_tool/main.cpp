// veldor-find: haiku found in the whole archive of monthly collections, by
// a text in the haiku, a pen name and a month, on whole characters of the
// collections' Shift-JIS and written out in UTF-8.
//
//   veldor-find [--pen NAME] [--month 91年01月..91年06月] [-i] [-c|-l] [--json] PATTERN [PATH...]
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "find_tool/archive_walk.h"
#include "find_tool/collection_month.h"
#include "find_tool/collection_text.h"
#include "find_tool/display_text.h"
#include "find_tool/find_options.h"
#include "find_tool/find_output.h"
#include "find_tool/haiku_search.h"
#include "find_tool/pattern_text.h"
#include "find_tool/width_fold.h"
#include "platform/dos/codepage.h"
#include "platform/dos/utf8_text.h"

namespace {

using namespace find_tool;

constexpr int kFound = 0;
constexpr int kNothing = 1;
constexpr int kTrouble = 2;
constexpr size_t kOutputChunk = 64 * 1024;

// A collection to search.
struct Collection {
  std::string path;
  ShownCollection shown;
  bool unreadable = false;  // named on standard error already
};

class Run {
 public:
  explicit Run(const FindOptions& options) : options_(options) {}

  int search() {
    if (!make_query()) return kTrouble;
    std::vector<Collection> collections = gather();
    style_.json = options_.json;
    style_.color = !options_.json && wants_color();
    for (Collection& c : collections) search_one(c);
    flush(true);
    return trouble_ ? kTrouble : any_ ? kFound : kNothing;
  }

 private:
  // The text as typed, where it is UTF-8 that a terminal can show.
  static std::string echo(const std::string& typed) {
    dos::Utf8Check check;
    check.feed(typed);
    return check.valid() ? " " + display_name(typed) : "";
  }

  bool make_query() {
    std::string error;
    const std::optional<std::string> text = pattern_to_cp932(options_.pattern, error);
    if (!text) return complain("PATTERN" + echo(options_.pattern) + ": " + error);
    const std::optional<std::string> pen = pattern_to_cp932(options_.pen, error);
    if (!pen) return complain("--pen" + echo(options_.pen) + ": " + error);
    query_.fold = options_.fold;
    query_.text = options_.fold ? fold_widths(*text) : *text;
    query_.pen = options_.fold ? fold_widths(*pen) : *pen;
    return true;
  }

  bool wants_color() const {
    if (options_.color != ColorWhen::automatic) return options_.color == ColorWhen::always;
    const char* no_color = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return ::isatty(STDOUT_FILENO) && !(no_color && *no_color) && !(term && std::strcmp(term, "dumb") == 0);
  }

  // The collections named, those of the months asked for, in month order.
  std::vector<Collection> gather() {
    std::vector<Collection> out;
    const PathError on_error = [this](const std::string& p, int e) { failed(p, e); };
    for (std::string& path : collections_named(options_.paths, on_error)) {
      Collection c;
      c.shown.name = display_name(path);
      c.path = std::move(path);
      c.shown.month = month_of_name(c.shown.name);
      if (!c.shown.month && read(c)) {
        std::string storage;
        const std::string_view text = collection_text(reader_.bytes(), storage);
        c.shown.month = month_of_header(cut_line_end(text.substr(0, text.find('\n'))));
      }
      if (options_.months && (!c.shown.month || !options_.months->contains(*c.shown.month))) continue;
      out.push_back(std::move(c));
    }
    // Collections without a month after the others, each set by name.
    std::stable_sort(out.begin(), out.end(), [](const Collection& a, const Collection& b) {
      if (a.shown.month.has_value() != b.shown.month.has_value()) return a.shown.month.has_value();
      if (a.shown.month != b.shown.month) return *a.shown.month < *b.shown.month;
      return a.shown.name < b.shown.name;
    });
    return out;
  }

  // The collection's bytes into reader_; a file that cannot be read is
  // named once.
  bool read(Collection& c) {
    if (c.unreadable) return false;
    int error = 0;
    if (reader_.read(c.path, error)) return true;
    failed(c.path, error);
    c.unreadable = true;
    return false;
  }

  void search_one(Collection& c) {
    if (!read(c)) return;
    const std::string_view text = collection_text(reader_.bytes(), storage_);
    size_t count = 0;
    switch (options_.listing) {
      case Listing::haiku:
        count = search_collection(text, query_, style_.color ? Detail::marks : Detail::parts,
                                  [&](const Found& found) {
                                    write_found(style_, c.shown, found, out_);
                                    if (out_.size() >= kOutputChunk) flush();
                                    return true;
                                  });
        break;
      case Listing::counts:
        count = search_collection(text, query_, Detail::count, [](const Found&) { return true; });
        write_count(style_, c.shown, count, out_);
        break;
      case Listing::files:
        count = search_collection(text, query_, Detail::count, [](const Found&) { return false; });
        if (count) write_name(style_, c.shown, out_);
        break;
    }
    any_ = any_ || count > 0;
  }

  // What is gathered in out_ to standard output; `to_the_end` writes out
  // stdio's buffer too, where a full disk is found at last.
  void flush(bool to_the_end = false) {
    bool written = out_.empty() || std::fwrite(out_.data(), 1, out_.size(), stdout) == out_.size();
    out_.clear();
    if (to_the_end) written = std::fflush(stdout) == 0 && written;
    if (!written && !write_failed_) {
      write_failed_ = true;
      complain(std::string("standard output: ") + std::strerror(errno));
    }
  }

  bool complain(const std::string& message) {
    std::fprintf(stderr, "veldor-find: %s\n", message.c_str());
    trouble_ = true;
    return false;
  }

  void failed(const std::string& path, int error) {
    flush(true);
    complain(display_name(path) + ": " + std::strerror(error));
  }

  const FindOptions& options_;
  FileReader reader_;
  std::string storage_;  // a collection's text where it had to be copied
  Query query_;
  OutputStyle style_;
  std::string out_;
  bool any_ = false;
  bool trouble_ = false;
  bool write_failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  FindOptions options;
  std::string error;
  if (!parse_find_options(argc, argv, options, error)) {
    std::fprintf(stderr, "veldor-find: %s\nTry 'veldor-find --help' for more.\n", error.c_str());
    return kTrouble;
  }
  if (options.help) {
    std::fputs(kFindUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::puts("veldor-find " VELDOR_VERSION);
    return 0;
  }
  if (!dos::codepage_ready()) {
    std::fputs("veldor-find: the C library cannot convert Shift-JIS (CP932): its gconv modules are missing\n",
               stderr);
    return kTrouble;
  }
  return Run(options).search();
}

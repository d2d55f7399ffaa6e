/*
 * Turns a collection into a text file by laying out its pages one after another and appending each
 * to a work file. The pages pass through the shared page_grid: the callback writes whatever the
 * grid holds at that moment, so nothing else may lay out text there meanwhile. Success and failure
 * end in the same two-part message area, and the return value is 0 either way.
 */
#include "vertical/vertical_export.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "console/folder_guard.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/work_file.h"
#include "run_state/run_paths.h"
#include "vertical/collection_page.h"
#include "vertical/page_grid.h"

namespace {

bool write_text(dos::File& out, std::string_view text) {
  return out.write(text.data(), 1, text.size()) == text.size();
}

// Writes one page: a blank line, the grid, the numbered separator (its
// number right-aligned, at least three wide). The separator is put
// together by hand rather than formatted: it comes with every page.
bool write_page(dos::File& out, int number) {
  static const std::string blank = std::string(PageGrid::kTextBytes, ' ') + "\n";
  static const std::string dots = [] {
    std::string d;
    for (int i = 0; i < 17; ++i) d += dos::sj("…");
    return d;
  }();
  char digits[16];
  const char* const digits_end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const auto width = static_cast<size_t>(digits_end - digits);
  char separator[128];
  char* p = std::copy(dots.begin(), dots.end(), separator);
  *p++ = ' ';
  // Number 7 becomes two spaces and a 7, so the line is 34 + 1 + 3 + 1 + 34 = 73 bytes, as wide as
  // the grid; from 1000 on it grows.
  for (size_t w = width; w < 3; ++w) *p++ = ' ';
  p = std::copy(static_cast<const char*>(digits), digits_end, p);
  *p++ = ' ';
  p = std::copy(dots.begin(), dots.end(), p);
  *p++ = '\n';
  return write_text(out, blank) && write_text(out, page_grid.text()) &&
         write_text(out, {separator, static_cast<size_t>(p - separator)});
}

}  // namespace

int export_vertical_text(const char* base_name) {
  const FolderGuard guard;
  if (!guard.held()) return 0;
  dos::File collection;
  const std::string name = std::string(base_name) + ".TTE";
  dos::WorkFile work;
  // Every way of not writing it is said the same.
  bool done = collection.open(chosen_path, "r") && work.open(name);
  if (done) {
    list_area_clear();
    text_locate(51, 12);
    text_spaces(18);
    text_puts_at(52, 12, dos::sj("縦ﾌｧｲﾙへ出力中..."));

    int number = 1;
    bool written = true;
    for_each_collection_page(collection, [&](int64_t) {
      // write_page stands left of && so that it runs and counts on after a failed page, while
      // written stays false.
      written = write_page(work.file(), number++) && written;
    });
    // A read error could pass for the end of the collection, so it also fails the export.
    written = !collection.error() && written;
    done = work.commit(written);
  }
  collection.close();

  list_area_clear();
  text_locate(46, 12);
  text_spaces(25);
  text_puts_at(47, 12, dos::sj(done ? "縦ﾌｧｲﾙ出力が完了しました" : "縦ﾌｧｲﾙが書けません！"));
  list_area_wait(14);
  return 0;
}

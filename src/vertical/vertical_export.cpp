#include "vertical/vertical_export.h"

#include <string>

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

// Writes one page: a blank line, the grid, the numbered separator.
bool write_page(dos::File& out, int number) {
  static const std::string blank = std::string(PageGrid::kTextBytes, ' ') + "\n";
  static const std::string dots = [] {
    std::string d;
    for (int i = 0; i < 17; ++i) d += dos::sj("…");
    return d;
  }();
  return out.puts(blank.c_str()) != EOF && out.puts(page_grid.text()) != EOF &&
         out.printf("%s %3d %s\n", dots.c_str(), number, dots.c_str()) >= 0;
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
      written = write_page(work.file(), number++) && written;
    });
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

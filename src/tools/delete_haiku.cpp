#include "tools/delete_haiku.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/band_menu.h"
#include "console/colour_codes.h"
#include "console/folder_guard.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/list_widget.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "logs/collection_files.h"
#include "logs/collection_lines.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/services.h"
#include "platform/dos/work_file.h"
#include "run_state/path_split.h"
#include "run_state/position_table.h"
#include "run_state/run_paths.h"
#include "tools/tool_keys.h"

namespace {

constexpr int kListColumn = 9;
constexpr int kBarRight = 74;
constexpr int kFirstRow = 3;
constexpr int kLastRow = 22;
constexpr size_t kPageLines = kLastRow - kFirstRow + 1;
constexpr int kHelpRow = 25;

// Every line but the empty ones and the header is listed, picture tags and
// page breaks too: they can be deleted like a haiku.
bool is_listed_line(std::string_view line) { return !is_empty_collection_line(line) && !is_header_line(line); }

void clear_help_row() {
  text_locate(1, kHelpRow);
  text_spaces(79);
}

void delete_help_line() {
  clear_help_row();
  text_puts_at(12, kHelpRow, dos::sj("ｽﾍﾟｰｽ:削除俳句     Rup/Rdown↑↓:ｽｸﾛｰﾙ     CR:決定     ESC:中止      "));
}

// The open collection's listed lines and their marks.
class DeletionList {
 public:
  explicit DeletionList(dos::File& file) : file_(file) {
    file_.identity(read_);
    std::string line;
    for (;;) {
      const int64_t start = file_.tell();
      if (!read_collection_line(file_, line)) break;
      if (!is_listed_line(line)) continue;
      position_table_reserve(delete_marks.size());
      position_table[delete_marks.size()] = start;
      delete_marks.push_back(0);
    }
  }

  size_t count() const { return delete_marks.size(); }
  bool marked(size_t i) const { return delete_marks[i] > 0; }
  void switch_mark(size_t i) { delete_marks[i] = marked(i) ? 0 : 1; }

  // The display text of line i at the list column of `row`, over 65
  // spaces unless the row was cleared already.
  void write_line(size_t i, int row, bool cleared = false) {
    file_.seek(position_table[i], SEEK_SET);
    std::string line;
    read_collection_line(file_, line);
    text_locate(kListColumn, row);
    if (!cleared) text_spaces(65);
    text_puts_at(kListColumn, row, list_display_text(line).c_str());
  }

  // Only the texts take their mark's colour; the rest of a row keeps the
  // colour it was cleared in.
  void delete_draw_page(size_t first) {
    text_clear_rect(kListColumn, kFirstRow, 75, kLastRow);
    for (size_t i = first; i < count() && i < first + kPageLines; ++i) {
      text_set_color(marked(i) ? kColourRed : kColourNormal);
      write_line(i, kFirstRow + static_cast<int>(i - first), true);
    }
    text_set_color(kColourNormal);
  }

  void paint_row(size_t i, int row, bool selected) {
    const int code = marked(i) ? kColourRed : kColourNormal;
    text_paint_rect(kListColumn, row, kBarRight, row, selected ? code | kColourReverse : code);
  }

  enum class Rewrite { done, failed, changed };

  // The collection again, the marked lines left out and every other line
  // as it was read, once it has taken the collection's place. The marks
  // count the lines as they were listed: a collection changed since then
  // is left as it is.
  Rewrite delete_rewrite() const {
    dos::File collection;
    dos::FileIdentity now;
    if (!collection.open(chosen_path, "r") || !collection.identity(now)) return Rewrite::failed;
    if (now != read_) return Rewrite::changed;
    dos::WorkFile work;
    if (!work.open(chosen_path)) return Rewrite::failed;
    work.expect(read_, dos::WorkFile::IfChanged::discard);
    text_set_color(kColourWarning);
    clear_help_row();
    text_puts_at(35, kHelpRow, dos::sj("只今削除中！"));
    text_set_color(kColourNormal);

    std::string line;
    size_t i = 0;
    bool written = true;
    while (written && read_collection_line(collection, line)) {
      if (is_listed_line(line)) {
        const size_t number = i++;
        if (number < count() && marked(number)) continue;
      }
      written = work.file().write(line.data(), 1, line.size()) == line.size();
    }
    written = written && !collection.error();
    collection.close();
    if (work.commit(written)) return Rewrite::done;
    return work.target_changed() ? Rewrite::changed : Rewrite::failed;
  }

 private:
  dos::File& file_;
  dos::FileIdentity read_;
  std::vector<int16_t> delete_marks;
};

void say_not_deleted(const char* why) {
  text_set_color(kColourMessage);
  clear_help_row();
  text_printf_at(2, kHelpRow, "%s%s", dos::sj(why), dos::sj("  削除はしていません  何かキーを押してください"));
  text_set_color(kColourNormal);
  const ScreenKeys keys(kAnyKeyKeys);
  read_key();
}

bool confirmed() {
  text_set_color(kColourNormal);
  text_puts_at(1, kHelpRow, dos::sj("      赤色の俳句を削除します        よろしいですか？                          "));
  return band_menu(55, 19, 74, 22, {dos::sj("      は　い  "), dos::sj("      いいえ  ")}) == 1;
}

}  // namespace

int delete_haiku_screen() {
  text_set_color(kColourNormal);
  list_area_clear();
  text_set_color(kColourWait);
  text_locate(49, 12);
  text_spaces(22);
  text_puts_at(50, 12, dos::sj("少々お待ちください..."));
  text_set_color(kColourNormal);

  dos::File file;
  const bool opened = file.open(chosen_path, "r");
  DeletionList list(file);
  // A list short of some lines would offer less than the collection holds.
  if (!opened || file.error()) {
    list_area_notice(dos::sj("句集ﾌｧｲﾙが読めません！"));
    return 0;
  }
  if (list.count() == 0) return 0;
  const size_t last = list.count() - 1;

  text_clear_region();
  lio_line(60, 29, 593, 354, 6, kFilledBox, 1, 0);
  list.delete_draw_page(0);
  delete_help_line();
  ListWidget lines({kListColumn, kFirstRow, kBarRight, kLastRow}, 0, static_cast<int>(last),
                   ListWidget::PageFrom::selected,
                   [&](int i, int row) { list.write_line(static_cast<size_t>(i), row); },
                   [&](int first) { list.delete_draw_page(static_cast<size_t>(first)); });

  const ScreenKeys keys(kDeletionListKeys);
  for (;;) {
    const auto selected = static_cast<size_t>(lines.selected());
    list.paint_row(selected, lines.row(), true);
    const int key = read_key();
    list.paint_row(selected, lines.row(), false);
    switch (key) {
      case kKeySpace:
        list.switch_mark(selected);
        break;
      case kKeyDown:
        lines.down();
        break;
      case kKeyUp:
        lines.up();
        break;
      case kKeyRollUp:
        lines.roll_up();
        break;
      case kKeyRollDown:
        lines.roll_down();
        break;
      case kKeyEsc:
        return 0;
      case kKeyReturn:
        if (confirmed()) {
          // The collection's folder is locked while it is rewritten; left
          // to another VELDOR, the marks stay for another try.
          const FolderGuard guard(path_folder(chosen_path));
          if (!guard.held()) {
            delete_help_line();
            break;
          }
          file.close();
          // Text mode stops at an end-of-file mark: what follows one would
          // be lost by the rewrite.
          if (dos::text_hides_bytes(chosen_path)) {
            say_not_deleted("途中に EOF(1AH) があります");
          } else {
            switch (list.delete_rewrite()) {
              case DeletionList::Rewrite::done:
                break;
              case DeletionList::Rewrite::changed:
                say_not_deleted("句集ﾌｧｲﾙが変わっています");
                break;
              case DeletionList::Rewrite::failed:
                say_not_deleted("句集ﾌｧｲﾙが書けません！");
                break;
            }
          }
          return 0;
        }
        delete_help_line();
        break;
      default:
        break;
    }
  }
}

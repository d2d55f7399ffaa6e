#include "vertical/vertical_viewer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/list_area.h"
#include "console/text_screen.h"
#include "graphics/page_frame.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "run_state/run_paths.h"
#include "vertical/collection_page.h"
#include "vertical/color_editor.h"
#include "vertical/color_settings.h"
#include "vertical/column_clip.h"
#include "vertical/page_grid.h"
#include "vertical/vertical_keys.h"

int view_menu_item = 3;

namespace {

constexpr int kMenuRow = 25;
constexpr int kItemCount = 5;
enum MenuItem : int { kLeave = 0, kClip = 1, kColours = 2, kPrevious = 3, kNext = 4 };

struct MenuText {
  const char* text;
  int column;
};
constexpr MenuText kItems[kItemCount] = {
    {" 終　了 ", 32}, {" 切抜き ", 41}, {" 色変更 ", 50}, {" 前　頁 ", 59}, {" 次　頁 ", 68},
};

void clear_menu_row() {
  text_set_color(kColourNormal);
  text_locate(1, kMenuRow);
  text_spaces(80);
}

// The pages of an open collection: where each begins, page 1 in entry 1.
// Grows with the collection.
class Pages {
 public:
  explicit Pages(dos::File& file) : file_(file) {
    starts_.push_back(0);  // entry 0 is not a page
    for_each_collection_page(file_, [&](int64_t start) { starts_.push_back(start); });
    whole_ = !file_.error();
  }
  int count() const { return static_cast<int>(starts_.size()) - 1; }
  // The collection could be read to its end when the pages were counted.
  bool whole() const { return whole_; }
  // Builds page n from its start and shows it; false when the collection
  // could not be read there (the page shows less than it holds).
  bool show(int n) {
    file_.clear_error();  // a read that failed before is tried again
    file_.seek(starts_[static_cast<size_t>(n)], SEEK_SET);
    build_collection_page(file_);
    page_show();
    return !file_.error();
  }
  void rewind_to(int n) { file_.seek(starts_[static_cast<size_t>(n)], SEEK_SET); }

 private:
  dos::File& file_;
  std::vector<int64_t> starts_;
  bool whole_ = true;
};

// Tells on row 25 what went wrong, until a key.
void say_on_menu_row(const std::string& what) {
  clear_menu_row();
  text_set_color(kColourMessage);
  text_printf_at(2, kMenuRow, "%s%s", what.c_str(), dos::sj("  何かキーを押してください"));
  text_set_color(kColourNormal);
  const ScreenKeys keys(kAnyKeyKeys);
  read_key();
  clear_menu_row();
}

void say_not_written(const char* what) { say_on_menu_row(what + std::string(dos::sj("に書けません！"))); }

}  // namespace

void vertical_viewer_reset() { view_menu_item = 3; }

int view_menu_bar(int item) {
  for (int i = 0; i < kItemCount; ++i) {
    text_set_color(i == item ? kColourBar : kColourWindow);
    text_puts_at(kItems[i].column, kMenuRow, dos::sj(kItems[i].text));
  }
  text_set_color(kColourNormal);
  return item;
}

int vertical_viewer() {
  dos::File file;
  if (!file.open(chosen_path, "r")) return 0;

  list_area_clear();
  text_set_color(kColourWait);
  text_puts_at(50, 12, dos::sj("少々お待ちください　"));
  text_set_color(kColourNormal);
  Pages pages(file);
  int current = 1;

  text_clear();
  draw_page_frame();
  palette_apply();
  clear_menu_row();
  view_menu_item = view_menu_bar(view_menu_item);
  const char* not_read = dos::sj("句集ﾌｧｲﾙが読めません！");
  bool page_read = true;
  auto show = [&](bool counted_whole) {
    page_read = pages.show(current);
    if (page_read && counted_whole) return;
    say_on_menu_row(not_read);
    view_menu_bar(view_menu_item);
  };
  show(pages.whole());

  auto turn = [&](int step) {
    current += step;
    if (current < 1) current = 1;
    if (current > pages.count()) current = pages.count();
    show(true);
  };

  const ScreenKeys keys(kVerticalViewerKeys);
  const char* page_line = dos::sj("ページ %3d／%3d");
  int page_line_width = 0;
  for (;;) {
    // Past page 999 the line narrows again on the way back: its old text
    // goes first, or a digit of it stays behind.
    text_set_color(kColourNormal);
    text_locate(8, kMenuRow);
    text_spaces(page_line_width);
    page_line_width = text_printf_at(8, kMenuRow, page_line, current, pages.count());
    const int key = read_key();
    switch (key) {
      case kKeyLeft:
      case kKeyDown:
        view_menu_item = view_menu_bar(view_menu_item == 0 ? kItemCount - 1 : view_menu_item - 1);
        break;
      case kKeyRight:
      case kKeyUp:
        view_menu_item = view_menu_bar(view_menu_item == kItemCount - 1 ? 0 : view_menu_item + 1);
        break;
      case kKeySpace:
        if (view_menu_item == kPrevious) turn(1);
        else if (view_menu_item == kNext) turn(-1);
        else view_menu_item = view_menu_bar(view_menu_item + 1);
        break;
      // Members expect the page keys to turn pages whatever is highlighted.
      case kKeyRollUp:
        turn(1);
        break;
      case kKeyRollDown:
        turn(-1);
        break;
      case kKeyReturn:
        switch (view_menu_item) {
          case kLeave:
            clear_menu_row();
            file.close();
            return 0;
          case kClip:
            // A page that was not read whole is no text to clip.
            if (!page_read) say_on_menu_row(not_read + std::string(dos::sj("  切抜きはしていません")));
            else if (!cut_columns()) say_not_written(dos::sj("切抜きﾌｧｲﾙ"));
            page_show();
            view_menu_bar(view_menu_item);
            break;
          case kColours:
            color_editor();
            if (!color_settings_save()) say_not_written(dos::sj("色定義ﾌｧｲﾙ"));
            view_menu_bar(view_menu_item);
            break;
          case kPrevious:
            turn(-1);
            break;
          default:
            turn(1);
            break;
        }
        break;
      default:
        pages.rewind_to(current);
        break;
    }
  }
}

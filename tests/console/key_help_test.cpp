// F1 on every screen of the program: the window with that screen's keys,
// and after one more key the screen exactly as it was, that key unseen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "console/screen_keys.h"
#include "render/charrom.h"
#include "render/compositor.h"
#include "pictures/picture_keys.h"
#include "platform/machine.h"
#include "reading/log_keys.h"
#include "shell/shell_keys.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "tools/tool_keys.h"
#include "vertical/vertical_keys.h"

namespace {

std::string sample_file(const std::string& name) {
  std::ifstream in(std::string(VELDOR_SOURCE_DIR) + "/sample/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The sample files and two more, listed in this order after "." and "..":
// 91年04月.HIK 91年06月.HIK FUJI.KRC LOG9105.TXT NOTE.TXT UME.HGR, the
// colour settings the program writes at its start (VELDOR.DEF), Z.EXE.
void write_files(const TempDir& dir) {
  for (const char* name : {"91年04月.HIK", "91年06月.HIK", "FUJI.KRC", "LOG9105.TXT", "UME.HGR"})
    dir.write(name, sample_file(name));
  dir.write("NOTE.TXT", "a note\r\nwithout messages\r\n");
  dir.write("Z.EXE", "MZ");
}

// What the help window must leave as it found it.
struct Screen {
  pc98::TextVram text;
  pc98::Crt crt;
  pc98::GraphicScreen graphics;

  static Screen now() {
    const auto& m = pc98::machine();
    return {m.text, m.crt, m.graphics};
  }
};

void expect_same(const Screen& before, const Screen& after, const std::string& where) {
  EXPECT_EQ(after.text.chars, before.text.chars) << where;
  EXPECT_EQ(after.text.attrs, before.text.attrs) << where;
  EXPECT_EQ(after.crt.cursor_offset, before.crt.cursor_offset) << where;
  EXPECT_EQ(after.crt.cursor_shown, before.crt.cursor_shown) << where;
  EXPECT_EQ(after.crt.cursor_blinking, before.crt.cursor_blinking) << where;
  EXPECT_EQ(after.graphics.planes, before.graphics.planes) << where;
  EXPECT_EQ(after.graphics.palette, before.graphics.palette) << where;
}

// Row and column (1-based) where the Shift-JIS `text` begins on the
// screen; 0, 0 when it is nowhere.
std::pair<int, int> find_text(const std::string& text) {
  const std::string wanted = utf8(text);
  const int cells = static_cast<int>(text.size());
  for (int r = 1; r <= pc98::kTextRowsMax; ++r)
    for (int column = 1; column + cells - 1 <= pc98::kTextColumns; ++column)
      if (screen_text(column, r, cells) == wanted) return {r, column};
  return {0, 0};
}

// The composed picture of the window: every dot of its cells is the
// cell's glyph in the cell's colour over one colour beneath, the same for
// the whole window, so nothing of the graphics shows through.
void expect_cells_drawn_whole(int left, int top, int right, int bottom, const std::string& where) {
  const auto& m = pc98::machine();
  render::Frame frame;
  render::compose(m, true, frame);
  uint32_t beneath = 0;
  bool beneath_seen = false;
  int wrong = 0;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) {
      const size_t cell = static_cast<size_t>((row - 1) * pc98::kTextColumns + column - 1);
      const uint16_t attr = m.text.attrs[cell];
      uint8_t glyph[16];
      render::cell_glyph(m.text.chars[cell], glyph);
      const uint32_t ink = render::text_rgb(pc98::attr_colour(attr));
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool lit = ((glyph[y] >> (7 - x)) & 1) != ((attr & pc98::kAttrReverse) != 0);
          const uint32_t dot = frame.at((column - 1) * 8 + x, (row - 1) * 16 + y);
          if (lit) {
            wrong += dot != ink;
          } else if (!beneath_seen) {
            beneath = dot;
            beneath_seen = true;
          } else {
            wrong += dot != beneath;
          }
        }
    }
  EXPECT_EQ(wrong, 0) << where << ": dots of the window not its glyphs";
  const size_t title = static_cast<size_t>(top * pc98::kTextColumns + left + 1);
  EXPECT_NE(beneath, render::text_rgb(pc98::attr_colour(m.text.attrs[title]))) << where << ": the characters would not show";
}

const std::string kCollection = "{down}{down}{enter}";  // 91年04月.HIK's menu
const std::string kViewer = kCollection + "{enter}";
const std::string kLogMenu = "{down}{down}{down}{down}{down}{enter}";
const std::string kMessageList = kLogMenu + "{enter}";
const std::string kDeletion = kCollection + "{down}{down}{down}{enter}";
const std::string kPictures = "{down}{down}{down}{enter}{down}{enter}";  // 91年06月.HIK

TEST(KeyHelp, EveryScreenShowsItsKeysAndComesBackUnchanged) {
  const std::string cases[][3] = {
      {"file selector", "", "selector"},
      {"drive menu", "{left}{enter}", "menu"},
      {"collection menu", kCollection, "menu"},
      {"vertical viewer", kViewer, "viewer"},
      {"clip", kViewer + "{left}{left}{enter}", "clip"},
      {"clip, last column", kViewer + "{left}{left}{enter}{enter}", "clip"},
      {"colour editor", kViewer + "{left}{enter}", "colour"},
      {"deletion list", kDeletion, "deletion"},
      {"deletion confirmation", kDeletion + "{space}{enter}", "menu"},
      {"deletion list again", kDeletion + "{space}{enter}{down}{enter}", "deletion"},
      {"shuffle menu", kCollection + "{down}{down}{down}{down}{enter}", "menu"},
      {"no picture haiku", kCollection + "{down}{enter}", "any"},
      {"picture list", kPictures, "pictures"},
      {"picture view", kPictures + "{enter}", "picture"},
      {"log menu", kLogMenu, "menu"},
      {"message list", kMessageList, "list"},
      {"message page", kMessageList + "{enter}", "page"},
      {"extraction question", kMessageList + "{left}{enter}", "question"},
      {"question of the whole log", kLogMenu + "{down}{enter}{enter}", "question"},
      {"plain viewer", "{down}{down}{down}{down}{down}{down}{enter}", "plain"},
      {"notice", "{down}{down}{down}{down}{down}{down}{down}{down}{down}{enter}", "any"},
  };
  const std::pair<const char*, const KeyPage*> pages[] = {
      {"selector", &kFileSelectorKeys}, {"menu", &kMenuKeys},           {"any", &kAnyKeyKeys},
      {"viewer", &kVerticalViewerKeys}, {"clip", &kColumnClipKeys},     {"colour", &kColorEditorKeys},
      {"deletion", &kDeletionListKeys}, {"pictures", &kPictureListKeys}, {"picture", &kPictureViewKeys},
      {"list", &kMessageListKeys},      {"page", &kMessagePageKeys},     {"question", &kHaikuQuestionKeys},
      {"plain", &kPlainViewerKeys},
  };
  for (const auto& c : cases) {
    const std::string where = c[0];
    const KeyPage* page = nullptr;
    for (const auto& [name, p] : pages)
      if (c[2] == name) page = p;
    ASSERT_NE(page, nullptr) << where;

    TempDir dir;
    write_files(dir);
    Session s(dir.path());
    Screen before;
    bool opened = false, closed = false;
    // RETURN closes the window: every screen here would act on it.
    s.keys(c[1]).check([&] { before = Screen::now(); }).keys("{f1}").check([&] {
      opened = true;
      const auto [row, column] = find_text(sjis(page->title));
      ASSERT_GT(row, 0) << where << ": no " << page->title << "\n" << s.text_dump();
      // Framed: the band on the left, the title inside it, the first key
      // a row below the blank one.
      EXPECT_NE(s.attribute(column - 2, row) & pc98::kAttrReverse, 0) << where;
      EXPECT_EQ(s.colour(column - 2, row), 2) << where;
      const KeyLine& first = page->lines.front();
      const std::string keys_row = s.row(row + 2);
      EXPECT_NE(keys_row.find(first.keys), std::string::npos) << where << ": " << keys_row;
      EXPECT_NE(keys_row.find(first.what), std::string::npos) << where << ": " << keys_row;
      EXPECT_FALSE(s.machine().crt.cursor_shown) << where;
      const int footer = find_text(sjis("何かキーを押すと戻ります")).first;
      ASSERT_GT(footer, row) << where;
      expect_cells_drawn_whole(column - 2, row - 1, 77, footer + 1, where);
    });
    s.keys("{enter}").check([&] {
      closed = true;
      expect_same(before, Screen::now(), where);
    });
    s.run();
    EXPECT_TRUE(opened && closed) << where;
  }
}

// F1 closes the window as any key does; the key after it is the screen's.
TEST(KeyHelp, F1AgainClosesTheWindowAndTheNextKeyIsTheScreens) {
  TempDir dir;
  write_files(dir);
  Session s(dir.path());
  Screen before;
  s.check([&] { before = Screen::now(); }).keys("{f1}{f1}").check([&] {
    expect_same(before, Screen::now(), "after F1 twice");
  });
  s.keys("{down}").check([&] {
    EXPECT_NE(s.row(5).find("親"), std::string::npos);
    EXPECT_NE(s.attribute(46, 5) & pc98::kAttrReverse, 0);  // the bar moved down
  });
  s.run();
}

}  // namespace

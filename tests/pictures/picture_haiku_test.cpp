// The haiku column beside a picture, the name of the picture file, and the
// book and text screen put back after the key.
#include <gtest/gtest.h>

#include <string>

#include "console/colour_codes.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "graphics/palette.h"
#include "picture_fixture.h"
#include "pictures/picture_haiku.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

class PictureHaiku : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_machine(dir_);
    // 320x200: the haiku column is text column 66, the pen name 64.
    dir_.write("HALF.HGR", picture_bytes(PictureFormat::hgr, 320, 200, 200, 40));
  }
  // The cells of column x from row `from` to row `to`, as UTF-8.
  static std::string column(int x, int from, int to) {
    std::string s;
    for (int row = from; row <= to; ++row) s += screen_text(x, row, 2);
    return s;
  }
  TempDir dir_;
};

TEST_F(PictureHaiku, TheHaikuDownColumn66AndThePenNameOnRows20To24OfColumn64) {
  const std::string haiku = sjis_haiku_line("菜の花や月は東に日は西に", "蕪村");
  show_with_checkpoint("GAZOU=HALF.HGR\n", haiku, [&] {
    EXPECT_EQ(column(66, 3, 14), "菜の花や月は東に日は西に");
    EXPECT_EQ(screen_text(66, 15, 2), "  ");  // the padding's first space ends it
    EXPECT_EQ(column(64, 20, 21), "蕪村");
    // The rest of the five-character field: full-width spaces.
    for (int row = 22; row <= 24; ++row) EXPECT_TRUE(shows(64, row, 0x81, 0x40)) << row;
    EXPECT_EQ(screen_text(64, 25, 2), "  ");  // 】 is never shown
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(screen_text(64, row, 2), "  ") << row;
    EXPECT_EQ(screen_colour(66, 3), 7);
    // Nothing else on the text screen.
    int written = 0;
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        if (screen_cell(col, row) != 0x20 && screen_cell(col, row) != 0) ++written;
    EXPECT_EQ(written, 2 * (12 + 5));
  });
}

TEST_F(PictureHaiku, AFullWidthSpaceEndsTheHaikuAtItsFirstPhrase) {
  const std::string haiku = sjis_haiku_line("古池や　蛙飛び込む", "芭蕉");
  show_with_checkpoint("GAZOU=HALF.HGR\n", haiku, [&] {
    EXPECT_EQ(column(66, 3, 5), "古池や");
    EXPECT_EQ(screen_text(66, 6, 2), "  ");
    EXPECT_EQ(column(64, 20, 21), "芭蕉");
  });
}

TEST_F(PictureHaiku, AHalfWidthSpaceOrTheLineEndEndsItToo) {
  show_with_checkpoint("GAZOU=HALF.HGR\n", sjis("夏草や 兵どもが\n"), [&] {
    EXPECT_EQ(column(66, 3, 5), "夏草や");
    EXPECT_EQ(screen_text(66, 6, 2), "  ");
    EXPECT_EQ(screen_text(64, 20, 2), "  ");  // no 【: no pen name
  });
  show_with_checkpoint("GAZOU=HALF.HGR\n", sjis("閑さや\n"), [&] {
    EXPECT_EQ(column(66, 3, 5), "閑さや");
    EXPECT_EQ(screen_text(66, 6, 2), "  ");
  });
}

TEST_F(PictureHaiku, CornerBracketsAndLongMarksInTheirVerticalForms) {
  const std::string haiku = sjis_haiku_line("「春」ー、", "一茶");
  show_with_checkpoint("GAZOU=HALF.HGR\n", haiku, [&] {
    EXPECT_TRUE(shows(66, 3, 0xEB, 0xD2));
    EXPECT_EQ(screen_text(66, 4, 2), "春");
    EXPECT_TRUE(shows(66, 5, 0xEB, 0xD3));
    EXPECT_TRUE(shows(66, 6, 0x81, 0x62));  // ー as ｜
    EXPECT_TRUE(shows(66, 7, 0xEB, 0xE2));
  });
}

TEST_F(PictureHaiku, TheColumnStandsAThirdOfTheFreeWidthRightOfThePicture) {
  struct Case {
    const char* name;
    PictureFormat format;
    int word0, word1, rows, bpr, column;
  };
  const Case cases[] = {
      {"FULL.KRC", PictureFormat::krc, 639, 399, 400, 80, 80},
      {"HALF.KRC", PictureFormat::krc, 319, 199, 200, 40, 66},
      {"NARROW.HGR", PictureFormat::hgr, 8, 8, 8, 1, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.write(c.name, picture_bytes(c.format, c.word0, c.word1, c.rows, c.bpr));
    fresh_machine(dir_);
    show_with_checkpoint(std::string("GAZOU=") + c.name + "\n", sjis_haiku_line("雪", "翁"), [&] {
      // Column 80 holds no double-width character: like all console
      // output it goes on at the start of the next row.
      if (c.column == 80) EXPECT_EQ(screen_text(1, 4, 2), "雪");
      else EXPECT_EQ(screen_text(c.column, 3, 2), "雪");
      EXPECT_EQ(screen_text(c.column - 2, 20, 2), "翁");
    });
  }
}

TEST_F(PictureHaiku, AfterTheKeyTheBookAndTheTextScreenComeBack) {
  auto& m = pc98::machine();
  // What the browser would show: its list and its panel over the book.
  text_set_color(kColourNormal);
  text_printf_at(9, 3, "%s", sjis("一覧の行").c_str());
  text_paint_rect(9, 3, 74, 3, kColourBar);
  text_set_color(kColourNormal);
  const auto text = m.text;
  bool shown = false;
  EXPECT_EQ(show_with_checkpoint("GAZOU=HALF.HGR\n", sjis_haiku_line("雪", "翁"), [&] { shown = true; }), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(m.text.chars, text.chars);
  EXPECT_EQ(m.text.attrs, text.attrs);
  // The graphics: the page frame and the browser's panel, standard colours.
  const auto palette = m.graphics.palette;
  const auto planes = m.graphics.planes;
  lio_cls();
  draw_page_frame();
  lio_line(60, 29, 593, 354, 6, kFilledBox, 1, 0);
  palette_standard();
  EXPECT_TRUE(m.graphics.planes == planes);
  EXPECT_EQ(m.graphics.palette, palette);
  EXPECT_EQ(m.graphics.palette[10], 0x0A0);
}

TEST_F(PictureHaiku, AKeyTypedWhileThePictureLoadsIsTheKeyOfItsWait) {
  pc98::machine().key_push('x');
  bool waited = false;
  EXPECT_EQ(show_with_checkpoint("GAZOU=HALF.HGR\n", sjis_haiku_line("雪", "翁"), [&] { waited = true; }), 0);
  EXPECT_FALSE(waited);
  EXPECT_FALSE(pc98::machine().key_waiting());
}

// Names come through the DOS layer: drive, backslashes, 8.3 and case.
TEST_F(PictureHaiku, NamesAreDosNamesFoundHereThenBesideTheCollection) {
  dir_.write("SUB/SIDE.HGR", picture_bytes(PictureFormat::hgr, 16, 16, 16, 2));
  dir_.write("SUB/PICS/DEEP.KRC", picture_bytes(PictureFormat::krc, 15, 15, 16, 2));
  dir_.write("lower.hgr", picture_bytes(PictureFormat::hgr, 16, 16, 16, 2));
  dir_.write("Long picture name.hgr", picture_bytes(PictureFormat::hgr, 16, 16, 16, 2));
  // The collection in SUB.
  dir_.write("SUB/91年06月.HIK", "");
  chosen_path = "C:" + std::string(dir_.str()) + "\\SUB\\" + sjis("91年06月.HIK");
  for (char& c : chosen_path)
    if (c == '/') c = '\\';
  struct Case {
    std::string name;
    int result;
  };
  const Case cases[] = {
      {"HALF.HGR", 0},          // the current directory
      {"half.hgr", 0},          // case does not matter
      {"LOWER.HGR", 0},
      {"LONGPI~1.HGR", 0},      // the alias of a long host name
      {"SIDE.HGR", 0},          // beside the collection
      {"side.HGR", 0},
      {"SUB\\SIDE.HGR", 0},     // relative to the current directory
      {"PICS\\DEEP.KRC", 1},    // a name with a directory is not looked for beside the collection
      {"SUB\\PICS\\DEEP.KRC", 0},
      {"C:" + dir_.str() + "\\SUB\\PICS\\DEEP.KRC", 0},
      {"C:SIDE.HGR", 1},        // a drive is a directory of its own
      {"Z:\\HALF.HGR", 1},      // no such drive
      {"A:HALF.HGR", 1},        // a floppy without a medium
      {"SUB\\NONE.HGR", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string name = c.name;
    for (char& ch : name)
      if (ch == '/') ch = '\\';
    fresh_machine(dir_);
    chosen_path = "C:" + dir_.str() + "\\SUB\\" + sjis("91年06月.HIK");
    for (char& ch : chosen_path)
      if (ch == '/') ch = '\\';
    EXPECT_EQ(show_with_checkpoint("GAZOU=" + name + "\n", sjis_haiku_line("雪", "翁"), [] {}), c.result);
  }
}

}  // namespace

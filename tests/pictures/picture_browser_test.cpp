// The picture haiku browser as a whole program: the scan of the
// tag lines, the list and its keys, a picture and back.
#include "pictures/picture_browser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/text_screen.h"
#include "picture_fixture.h"
#include "run_state/position_table.h"
#include "support/collection_text.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

// From the start of a run: the first file of the listing, then item 2 of
// the collection menu.
constexpr const char* kOpenBrowser = "{down}{down}{enter}{down}{enter}";
const std::string kCollection = "91年06月.HIK";

// Haiku i of a test collection: a number in full-width digits, so each
// entry can be told from the others.
std::string numbered(int i) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string digits;
  for (const char c : std::to_string(i)) digits += kDigits[c - '0'];
  return "句" + digits + "番の花";
}

// A collection (Shift-JIS, CR LF) with `count` picture haiku, each after
// its tag line naming `picture`, and a haiku without picture between.
std::string picture_collection(int count, const std::string& picture = "HALF.HGR") {
  std::string text = collection_header("91年06月") + haiku_line("絵のない句", "無名");
  for (int i = 0; i < count; ++i) text += "GAZOU=" + picture + "\r\n" + haiku_line(numbered(i), "花子");
  return sjis(text);
}

// The list entry of haiku i as the screen shows it: 25 characters of the
// padded haiku, then the pen name field in its brackets.
std::string entry_text(int i) {
  std::string e = numbered(i);
  for (size_t n = sjis(numbered(i)).size() / 2; n < 25; ++n) e += "　";
  return e + "【花子　　　】";
}

// `n` cells of a vertical column from (x, row) down, as UTF-8.
std::string column_text(int x, int row, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += screen_text(x, row + i, 2);
  return s;
}

uint8_t attr_of(int code) { return static_cast<uint8_t>(colour_attribute(code) & 0xFF); }

bool painted(int first, int last, int row, int code) {
  for (int c = first; c <= last; ++c)
    if (screen_attribute(c, row) != attr_of(code)) return false;
  return true;
}

// The row the bar stands on (columns 9-74 in 0x26), or 0.
int bar_row() {
  int found = 0;
  for (int row = 1; row <= 25; ++row)
    if (painted(9, 74, row, 0x26)) found = found ? -1 : row;
  return found;
}

// The entry number a list row shows, or -1 for a blank row.
int entry_on(int row) {
  const std::string text = screen_text(9, row, 66);
  if (text == std::string(66, ' ')) return -1;
  for (int i = 0; i < 2000; ++i)
    if (text.rfind(numbered(i) + "　", 0) == 0) return i;
  return -2;
}

class PictureBrowser : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("HALF.HGR", picture_bytes(PictureFormat::hgr, 320, 200, 200, 40)); }
  TempDir dir_;
};

TEST_F(PictureBrowser, TheListOfTheHaikuAfterTheTags) {
  dir_.write(kCollection, picture_collection(3));
  Session s(dir_.path());
  s.keys(kOpenBrowser).check([&] {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(screen_text(9, 3 + i, 66), entry_text(i) + std::string(66 - 64, ' ')) << i;
    }
    for (int row = 6; row <= 22; ++row) EXPECT_EQ(entry_on(row), -1) << row;
    EXPECT_EQ(bar_row(), 3);
    for (int row = 4; row <= 22; ++row) EXPECT_TRUE(painted(9, 74, row, 7)) << row;
    // Rows 1, 2, 23 and 24 empty; the help on row 25.
    for (int row : {1, 2, 23, 24}) EXPECT_EQ(screen_row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(screen_text(1, 25, 80),
              std::string(16, ' ') + "Rup/Rdown↑↓:選択          CR:決定          ESC:中止           ");
    // The panel on the book.
    EXPECT_EQ(s.machine().graphics.dot(60, 29), 6);
    EXPECT_EQ(s.machine().graphics.dot(593, 354), 6);
    EXPECT_EQ(s.machine().graphics.dot(300, 200), 0);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A tag on the last line has no haiku after it: the read of the haiku
// finds nothing and leaves the tag line's own text for the entry.
TEST_F(PictureBrowser, ATagOnTheLastLineListsTheTagLine) {
  for (const char* end : {"\r\n", ""}) {
    SCOPED_TRACE(*end ? "with its line end" : "without");
    dir_.write(kCollection, picture_collection(1) + "GAZOU=HALF.HGR" + end);
    Session s(dir_.path());
    s.keys(kOpenBrowser).check([&] {
      EXPECT_EQ(screen_text(9, 3, 66), entry_text(0) + std::string(66 - 64, ' '));
      EXPECT_EQ(screen_text(9, 4, 66), "GAZOU=HALF.HGR" + std::string(66 - 14, ' '));
    });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

TEST_F(PictureBrowser, NoPictureHaikuIsSaidAndOneKeyGoesBack) {
  dir_.write(kCollection, sjis(collection_header("91年06月") + haiku_line("絵のない句", "無名")));
  Session s(dir_.path());
  s.keys(kOpenBrowser).check([&] {
    EXPECT_EQ(screen_text(48, 11, 24), " 画像付俳句はありません ");
    EXPECT_EQ(screen_text(48, 13, 24), " 何かキーを押して下さい ");
    EXPECT_EQ(screen_text(46, 12, 28), std::string(28, ' '));  // the wait message is gone
    EXPECT_EQ(screen_colour(49, 11), 7);
  });
  s.keys("x").check([&] {
    EXPECT_FALSE(s.screen_contains("画像付俳句はありません"));
    EXPECT_TRUE(s.screen_contains("ファイル選択"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(PictureBrowser, KeysMoveTheBarScrollAndTurnPages) {
  // 25 picture haiku (last = 24).
  struct Case {
    const char* keys;
    int bar, first_shown, last_row_entry;  // the bar row, entry on row 3, entry on row 22
  };
  const Case cases[] = {
      {"", 3, 0, 19},
      {"{down}", 4, 0, 19},
      {"{up}", 3, 0, 19},
      {"{down}{down}{up}", 4, 0, 19},
      // Down on the bottom row scrolls the list by one row.
      {"{down}{down}{down}{down}{down}{down}{down}{down}{down}{down}"
       "{down}{down}{down}{down}{down}{down}{down}{down}{down}",
       22, 0, 19},
      {"{down}{down}{down}{down}{down}{down}{down}{down}{down}{down}"
       "{down}{down}{down}{down}{down}{down}{down}{down}{down}{down}",
       22, 1, 20},
      // Up on the top row scrolls it back.
      {"{down}{down}{down}{down}{down}{down}{down}{down}{down}{down}"
       "{down}{down}{down}{down}{down}{down}{down}{down}{down}{down}"
       "{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}{up}",
       3, 0, 19},
      // From entry 0, ROLL UP: a page of entries 20-24, the bar on 20.
      {"{rollup}", 3, 20, -1},
      {"{rollup}{down}{down}{down}{down}{down}", 7, 20, -1},  // no further than 24
      // From entry 5, ROLL UP does nothing: entry 25 does not exist.
      {"{down}{down}{down}{down}{down}{rollup}", 8, 0, 19},
      // ROLL DOWN from entry 22: a page from entry 2; from entry 7, from 0.
      {"{rollup}{down}{down}{rolldown}", 3, 2, 21},
      {"{down}{down}{down}{down}{down}{down}{down}{rolldown}", 3, 0, 19},
      {"{rolldown}", 3, 0, 19},
      // Other keys do nothing.
      {"{left}{right}{space}x{bs}", 3, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    dir.write(kCollection, picture_collection(25));
    Session s(dir.path());
    s.keys(kOpenBrowser).keys(c.keys).check([&] {
      EXPECT_EQ(bar_row(), c.bar);
      EXPECT_EQ(entry_on(3), c.first_shown);
      EXPECT_EQ(entry_on(22), c.last_row_entry);
      for (int row = 3; row < 22; ++row) {
        const int e = entry_on(row);
        if (e >= 0) {
          EXPECT_EQ(e, c.first_shown + row - 3) << row;
        }
      }
    });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

TEST_F(PictureBrowser, WithOnePictureHaikuTheBarStaysOnRow3) {
  dir_.write(kCollection, picture_collection(1));
  Session s(dir_.path());
  s.keys(kOpenBrowser).keys("{down}{down}{up}{rollup}{rolldown}{up}").check([&] {
    EXPECT_EQ(bar_row(), 3);
    EXPECT_EQ(entry_on(3), 0);
    EXPECT_EQ(entry_on(4), -1);
  });
  s.run();
}

TEST_F(PictureBrowser, ReturnShowsThePictureAndAnyKeyTheListAgain) {
  dir_.write(kCollection, picture_collection(3));
  Session s(dir_.path());
  std::string list;
  s.keys(kOpenBrowser).keys("{down}").check([&] { list = s.text_dump(); });
  s.keys("{enter}").check([&] {
    // Haiku 1 down column 66, the pen name on 64, nothing else.
    EXPECT_EQ(column_text(66, 3, 5), numbered(1));
    EXPECT_EQ(screen_text(66, 8, 2), "  ");
    EXPECT_EQ(screen_text(64, 20, 2), "花");
    EXPECT_EQ(screen_text(64, 21, 2), "子");
    EXPECT_FALSE(s.screen_contains("ESC:中止"));
    const auto& g = s.machine().graphics;
    EXPECT_EQ(g.dot(104, 100), test_dot(PictureFormat::hgr, 0, 0));
    EXPECT_EQ(g.dot(104 + 319, 100 + 199), test_dot(PictureFormat::hgr, 319, 199));
    EXPECT_EQ(g.palette[1], (test_colour(1)[1] << 8) | (test_colour(1)[0] << 4) | test_colour(1)[2]);
  });
  s.keys("{space}").check([&] {
    EXPECT_EQ(s.text_dump(), list);
    EXPECT_EQ(s.machine().graphics.palette[10], 0x0A0);
    EXPECT_EQ(s.machine().graphics.dot(60, 29), 6);
  });
  // The list goes on from the entry it showed.
  s.keys("{down}").check([&] { EXPECT_EQ(bar_row(), 5); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(PictureBrowser, AMissingPictureShowsNothingAndTheListStays) {
  dir_.write(kCollection, picture_collection(2, "NONE.KRC"));
  Session s(dir_.path());
  std::string list;
  s.keys(kOpenBrowser).check([&] { list = s.text_dump(); });
  s.keys("{enter}").check([&] { EXPECT_EQ(s.text_dump(), list); });
  s.keys("{down}").check([&] { EXPECT_EQ(bar_row(), 4); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(PictureBrowser, EscapeGoesBackThroughTheCollectionMenuToTheSelector) {
  dir_.write(kCollection, picture_collection(2));
  Session s(dir_.path());
  s.keys(kOpenBrowser).keys("{down}{esc}").check([&] {
    EXPECT_TRUE(s.screen_contains("ファイル選択"));
    EXPECT_FALSE(s.screen_contains("ESC:中止"));
  });
  // The next visit starts again at entry 0.
  s.keys(kOpenBrowser).check([&] { EXPECT_EQ(bar_row(), 3); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A collection shared together with its pictures in one folder shows
// them, wherever VELDOR was started.
TEST(PictureBrowserElsewhere, PicturesBesideTheCollectionInAnotherDirectory) {
  TempDir dir;
  dir.write("SHARED/" + kCollection, picture_collection(1));
  dir.write("SHARED/HALF.HGR", picture_bytes(PictureFormat::hgr, 320, 200, 200, 40));
  Session s(dir.path());
  // The directory first, then its collection.
  s.keys("{down}{down}{enter}").keys(kOpenBrowser).keys("{enter}").check([&] {
    EXPECT_EQ(column_text(66, 3, 5), numbered(0));
    EXPECT_EQ(s.machine().graphics.dot(104, 100), test_dot(PictureFormat::hgr, 0, 0));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(PictureBrowser, MoreThan1000TagLinesAllGetTheirPlace) {
  dir_.write(kCollection, picture_collection(1005));
  Session s(dir_.path());
  std::string rolls;
  for (int i = 0; i < 50; ++i) rolls += "{rollup}";
  s.keys(kOpenBrowser).keys(rolls).check([&] {
    EXPECT_EQ(entry_on(3), 1000);
    EXPECT_EQ(entry_on(7), 1004);
    EXPECT_EQ(entry_on(8), -1);
    EXPECT_GE(position_table.size(), 1005u);
  });
  s.keys("{down}{down}{down}{down}{enter}").check([&] {
    EXPECT_EQ(column_text(66, 3, 8), numbered(1004));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

std::string without_cr(std::string line) {
  line.erase(line.find('\r'), 1);
  return line;
}

std::string spaces(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "　";
  return s;
}

TEST(PictureListEntry, First50BytesThenFromTheBracket) {
  struct Case {
    std::string line;  // UTF-8
    std::string entry;
  };
  const std::string field = "【花子　　　】";
  const Case cases[] = {
      // A collection's haiku line: 25 characters, then the pen field.
      {without_cr(haiku_line("古池や", "花子")), "古池や" + spaces(22) + field},
      // No bracket after the first 50 bytes: those alone.
      {"短い行\n", "短い行"},
      {std::string(60, 'a') + "\n", std::string(50, 'a')},
      // The part from 【 stops at 64 bytes in all.
      {std::string(50, 'b') + "xyz【" + std::string(20, 'c') + "\n", std::string(50, 'b') + "【" + std::string(12, 'c')},
      // A bracket among the first 50 bytes is part of them; the next one is searched after them.
      {"【甲】" + std::string(44, 'd') + "efg\n", "【甲】" + std::string(44, 'd')},
      // A character is never cut in two.
      {std::string(49, 'e') + "花【子】\n", std::string(49, 'e') + "【子】"},
      // No line feed at the end of the file.
      {"終わり", "終わり"},
  };
  for (const Case& c : cases) {
    const std::string line = sjis(c.line);
    char entry[65];
    std::memset(entry, 'Z', sizeof entry);
    picture_list_entry(line.c_str(), entry);
    EXPECT_EQ(utf8(entry), c.entry) << c.line;
    EXPECT_LE(std::strlen(entry), 64u);
  }
}

}  // namespace

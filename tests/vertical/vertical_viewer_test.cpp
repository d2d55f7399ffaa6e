#include "vertical/vertical_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "vertical_session.h"

namespace {

// 25 haiku: page 1 holds haiku 0-8, page 2 haiku 9-18, page 3 the rest.
constexpr int kPages = 3;

// What the first column of page n shows at its head.
std::string page_head(int n) { return n == 1 ? "︻" : haiku_head(n == 2 ? 9 : 19); }

const char* const kItemTexts[] = {" 終　了 ", " 切抜き ", " 色変更 ", " 前　頁 ", " 次　頁 "};
const int kItemColumns[] = {32, 41, 50, 59, 68};

TEST(VerticalViewer, FirstPageOnTheBookWithPageLineAndMenuBar) {
  TempDir dir;
  dir.write(kCollection, test_collection(25));
  Session s(dir.path());
  s.keys(kOpenViewer).check([&] {
    // Row 25: the page line, the menu bar from its start item.
    EXPECT_EQ(screen_text(1, 25, 7), std::string(7, ' '));
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, kPages));
    EXPECT_TRUE(painted(8, 22, 25, 7));
    EXPECT_EQ(screen_text(23, 25, 9), std::string(9, ' '));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen_text(kItemColumns[i], 25, 8), kItemTexts[i]);
    EXPECT_EQ(screen_text(76, 25, 5), std::string(5, ' '));
    EXPECT_EQ(highlighted_item(), 3);

    // The grid on rows 3-23: the title's vertical 【 heads the first column,
    // a blank column, then the first column of each haiku.
    EXPECT_TRUE(shows_character(72, 3, 0xEB, 0xDA));
    EXPECT_EQ(screen_text(69, 3, 2), "  ");
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(screen_text(haiku_place(i).column, 3, 2), haiku_head(i)) << i;
    EXPECT_EQ(screen_text(72, 23, 2), "  ");  // the title's 】 ended its column
    for (int row : {1, 2, 24}) EXPECT_EQ(screen_row(row), std::string(80, ' ')) << row;
    for (int row = 3; row <= 23; ++row) {
      EXPECT_EQ(screen_text(74, row, 7), std::string(7, ' ')) << row;
      EXPECT_EQ(screen_text(38, row, 7), std::string(7, ' ')) << row;  // the spine
      EXPECT_TRUE(painted(1, 73, row, 0)) << row;                      // the text colour
    }
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(VerticalViewer, PagingAndMenuKeys) {
  struct Case {
    const char* keys;
    int page, item;
  };
  const Case cases[] = {
      {"", 1, 3},
      // From the start item, space turns forward and return back.
      {"{space}", 2, 3},
      {"{space}{space}{enter}", 2, 3},
      {"{enter}", 1, 3},
      {"{space}{space}{space}{space}", 3, 3},
      // On item 4 the other way round.
      {"{right}{enter}", 2, 4},
      {"{right}{enter}{enter}{space}", 2, 4},
      {"{right}{space}", 1, 4},
      // The bar: ← and ↓ go left, → and ↑ right, wrapping at either end.
      {"{left}", 1, 2},
      {"{down}", 1, 2},
      {"{up}", 1, 4},
      {"{right}{right}", 1, 0},
      {"{left}{left}{left}", 1, 0},
      {"{left}{left}{left}{left}", 1, 4},
      {"{left}{left}{left}{down}{down}", 1, 3},
      // Space on the other items moves the bar on.
      {"{left}{left}{left}{space}", 1, 1},
      {"{left}{space}", 1, 3},
      {"{left}{left}{left}{space}{space}{space}{space}", 2, 3},
      // ROLL UP and ROLL DOWN turn pages whatever is highlighted.
      {"u", 2, 3},
      {"uuuu", 3, 3},
      {"uud", 2, 3},
      {"d", 1, 3},
      {"{rollup}{rollup}{rolldown}", 2, 3},
      {"{left}{left}uu", 3, 1},
      {"{right}{right}ud", 1, 0},
      {"{right}u", 2, 4},
      // Other keys do nothing.
      {"ux{esc}1", 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    dir.write(kCollection, test_collection(25));
    Session s(dir.path());
    s.keys(kOpenViewer).keys(c.keys).check([&] {
      EXPECT_EQ(screen_text(8, 25, 15), page_line(c.page, kPages));
      EXPECT_EQ(screen_text(72, 3, 2), page_head(c.page));
      EXPECT_EQ(highlighted_item(), c.item);
    });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

// A page is built afresh even when the page number stays.
TEST(VerticalViewer, PreviousOnTheFirstPageAndNextOnTheLastRebuildThePage) {
  TempDir dir;
  dir.write(kCollection, test_collection(25));
  Session s(dir.path());
  auto scribble = [&] {
    s.machine().text.chars[2 * 80 + 71] = 'Z';  // (72, 3)
    s.machine().text.chars[22 * 80] = 'Z';      // (1, 23)
  };
  s.keys(kOpenViewer).check(scribble);
  s.keys("{enter}").check([&] {
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, kPages));
    EXPECT_TRUE(shows_character(72, 3, 0xEB, 0xDA));
    EXPECT_EQ(screen_text(1, 23, 1), " ");
  });
  s.keys("{space}{space}").check(scribble);
  s.keys("{space}").check([&] {
    EXPECT_EQ(screen_text(8, 25, 15), page_line(kPages, kPages));
    EXPECT_EQ(screen_text(72, 3, 2), page_head(kPages));
    EXPECT_EQ(screen_text(1, 23, 1), " ");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(VerticalViewer, LeavingReturnsToTheSelectorAndTheBarKeepsItsItem) {
  TempDir dir;
  dir.write(kCollection, test_collection(25));
  Session s(dir.path());
  // Row 25 as the selector leaves it, text and attributes.
  auto bottom_row = [] {
    std::string row = screen_row(25);
    for (int c = 1; c <= 80; ++c) row += static_cast<char>(screen_attribute(c, 25));
    return row;
  };
  std::string selector_row;
  s.check([&] { selector_row = bottom_row(); });
  s.keys(kOpenViewer).keys("{space}{right}{right}").check([&] { EXPECT_EQ(highlighted_item(), 0); });
  s.keys("{enter}").check([&] {
    EXPECT_FALSE(s.screen_contains("ページ"));
    EXPECT_FALSE(s.screen_contains("前　頁"));
    EXPECT_EQ(bottom_row(), selector_row);
    EXPECT_EQ(screen_text(46, 4, 11), "このﾃﾞｨﾚｸﾄﾘ");
  });
  // The next use starts on page 1, with the item left highlighted.
  s.keys(kOpenViewer).check([&] {
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, kPages));
    EXPECT_EQ(highlighted_item(), 0);
    EXPECT_EQ(view_menu_item, 0);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(VerticalViewer, EmptyCollectionIsOneBlankPage) {
  TempDir dir;
  dir.write(kCollection, "");
  Session s(dir.path());
  auto blank_book = [&] {
    EXPECT_EQ(screen_text(8, 25, 15), page_line(1, 1));
    for (int row = 3; row <= 23; ++row) EXPECT_EQ(screen_text(1, row, 73), std::string(73, ' ')) << row;
  };
  s.keys(kOpenViewer).check(blank_book);
  s.keys("u").check(blank_book);
  s.keys("{enter}").check(blank_book);
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// More pages than the first tool could count, and more than three digits.
TEST(VerticalViewer, NoPageLimit) {
  TempDir dir;
  dir.write(kCollection, test_collection(10000));  // 9 + 999 * 10 + 1 haiku
  Session s(dir.path());
  s.keys(kOpenViewer).check([&] { EXPECT_EQ(screen_text(8, 25, 16), "ページ   1／1001"); });
  s.keys(std::string(1000, 'u')).check([&] {
    EXPECT_EQ(screen_text(8, 25, 17), "ページ 1001／1001");
    EXPECT_EQ(screen_text(72, 3, 2), haiku_head(9999));
    EXPECT_EQ(screen_text(66, 3, 2), "  ");
  });
  s.keys("d").check([&] {
    EXPECT_EQ(screen_text(8, 25, 17), "ページ 1000／1001");
    EXPECT_EQ(screen_text(72, 3, 2), haiku_head(9989));
  });
  // The line narrows again: nothing of the wider one stays behind it.
  s.keys("d").check([&] {
    EXPECT_EQ(screen_text(1, 25, 31), "       ページ 999／1001        ");
    EXPECT_TRUE(painted(1, 31, 25, 7));
    EXPECT_EQ(highlighted_item(), 3);
  });
  s.keys("u").check([&] { EXPECT_EQ(screen_text(1, 25, 31), "       ページ 1000／1001       "); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

}  // namespace

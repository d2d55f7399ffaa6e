// The list under a selection bar: moving at either end scrolls and draws the
// entry coming in, and the ROLL keys page from the top or the selected entry.
#include "console/list_widget.h"

#include <cstdlib>
#include <vector>

#include "console/text_screen.h"
#include "console_fixture.h"

namespace {

// Entries 1-50 on rows 3-7 (five rows); each row shows its entry's number.
class ListWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    text_init();
  }
  ListWidget list(ListWidget::PageFrom from) {
    return ListWidget({1, 3, 10, 7}, 1, 50, from, [this](int entry, int row) { draw(entry, row); },
                      [this](int first) {
                        pages.push_back(first);
                        for (int row = 3; row <= 7; ++row) draw(first + row - 3, row);
                      });
  }
  void draw(int entry, int row) {
    drawn.push_back(entry);
    text_printf_at(1, row, "%-3d", entry);
  }
  // The numbers shown on rows 3-7.
  std::vector<int> shown() const {
    std::vector<int> out;
    for (int row = 3; row <= 7; ++row) {
      char text[4] = {};
      for (int c = 0; c < 3; ++c) text[c] = static_cast<char>(ch(1 + c, row) & 0xFF);
      out.push_back(std::atoi(text));
    }
    return out;
  }
  std::vector<int> drawn, pages;
};

TEST_F(ListWidgetTest, MovesWithinTheRowsThenScrollsOneRowAtTheEnds) {
  ListWidget l = list(ListWidget::PageFrom::selected);
  for (int row = 3; row <= 7; ++row) draw(row - 2, row);
  drawn.clear();
  EXPECT_FALSE(l.up());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(l.down());
  EXPECT_EQ(l.row(), 7);
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(l.down());
  EXPECT_EQ(l.selected(), 6);
  EXPECT_EQ(l.row(), 7);
  EXPECT_EQ(l.top(), 2);
  EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5, 6}));
  for (int i = 0; i < 4; ++i) l.up();
  EXPECT_EQ(l.row(), 3);
  EXPECT_TRUE(l.up());
  EXPECT_EQ(shown(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(drawn, (std::vector<int>{6, 1}));
}

TEST_F(ListWidgetTest, RollKeysPageFromTheTopOrFromTheSelectedEntry) {
  struct Case {
    ListWidget::PageFrom from;
    int up_to;    // selected after ROLL UP from entry 8 on row 5
    int down_to;  // selected after ROLL DOWN from there
  } cases[] = {
      {ListWidget::PageFrom::top, 11, 6},
      {ListWidget::PageFrom::selected, 13, 8},
  };
  for (const Case& c : cases) {
    ListWidget l = list(c.from);
    l.place(8, 5);
    EXPECT_TRUE(l.roll_up());
    EXPECT_EQ(l.selected(), c.up_to);
    EXPECT_EQ(l.row(), 3);
    EXPECT_TRUE(l.roll_down());
    EXPECT_EQ(l.selected(), c.down_to);
    EXPECT_EQ(shown().front(), c.down_to);
  }
  // Never past either end: no whole page after the last, the first at most.
  ListWidget l = list(ListWidget::PageFrom::selected);
  l.place(46, 3);
  EXPECT_FALSE(l.roll_up());
  l.place(3, 3);
  EXPECT_TRUE(l.roll_down());
  EXPECT_EQ(l.selected(), 1);
  EXPECT_FALSE(l.roll_down());
  EXPECT_EQ(pages, (std::vector<int>{11, 6, 13, 8, 1}));
}

}  // namespace

/*
 * Saves, restores, moves, scrolls and reads back rectangles of text cells. Each test puts known
 * cells on the screen, runs one block operation and compares the cells, often with a snapshot or
 * with neighbours that must not change. Coordinates are 1-based and include both corners.
 */
#include <string>
#include <vector>

#include "console/text_blocks.h"
#include "console_fixture.h"

namespace {

TEST_F(ConsoleTest, SaveRestoreRoundTripWithDoubleWidth) {
  fill_pattern();
  text_locate(9, 5);
  text_set_color(0x26);
  text_puts(SJ_KAN SJ_A "ab" SJ_SPACE);
  const auto before = ScreenSnapshot::take();
  // Ten columns by three rows, with two bytes of character and two of attribute for each cell: 120
  // bytes.
  std::vector<uint8_t> buffer(4 * 10 * 3);
  EXPECT_EQ(text_save_rect(8, 4, 17, 6, buffer.data()), 1);
  // Words in order: row 4's ten characters, its ten attributes, row 5 ...
  EXPECT_EQ(buffer[0] | buffer[1] << 8, ch(8, 4));
  EXPECT_EQ(buffer[20] | buffer[21] << 8, at(8, 4));
  // Each row takes 40 bytes, so row 5 starts at 40; two bytes further is column 9, where the text
  // began.
  EXPECT_EQ(buffer[40 + 2] | buffer[40 + 3] << 8, left_half(0x3441));
  text_set_color(0x07);
  text_clear();
  EXPECT_EQ(text_restore_rect(8, 4, 17, 6, buffer.data()), 1);
  for (int y = 4; y <= 6; ++y)
    for (int x = 8; x <= 17; ++x) {
      const int i = (y - 1) * 80 + (x - 1);
      EXPECT_EQ(ch(x, y), before.chars[static_cast<size_t>(i)]);
      EXPECT_EQ(at(x, y), before.attrs[static_cast<size_t>(i)]);
    }
  // Column 7 lies just outside the rectangle and must still be blank from the clear.
  EXPECT_EQ(ch(7, 5), 0x0020);
}

TEST_F(ConsoleTest, MoveOneRowDownOntoItself) {
  for (int y = 1; y <= 5; ++y) set_cell(3, y, static_cast<uint16_t>('0' + y), static_cast<uint16_t>(0x01 + y * 0x20));
  // Rows 1-4 go to rows 2-5 and overlap. Copying from the top down in place would overwrite row 2
  // before it is read and repeat '1' all the way.
  EXPECT_EQ(text_move_rect(3, 1, 4, 4, 3, 2), 1);
  EXPECT_EQ(ch(3, 1), '1');  // the source's top row stays
  for (int y = 2; y <= 5; ++y) {
    EXPECT_EQ(ch(3, y), '0' + y - 1) << y;
    EXPECT_EQ(at(3, y), 0x01 + (y - 1) * 0x20) << y;
  }
}

TEST_F(ConsoleTest, MoveOneRowUpOntoItself) {
  for (int y = 1; y <= 5; ++y) set_cell(3, y, static_cast<uint16_t>('0' + y));
  // The overlap runs the other way here, so a copy from the bottom up would spread '5' instead.
  text_move_rect(3, 2, 3, 5, 3, 1);
  for (int y = 1; y <= 4; ++y) EXPECT_EQ(ch(3, y), '0' + y + 1) << y;
  EXPECT_EQ(ch(3, 5), '5');
}

TEST_F(ConsoleTest, ScrollRect) {
  struct Case { int n; std::string want; };  // column 2, rows 2-6 afterwards
  // Positive counts move the text down and negative ones up. From five on, the number of rows,
  // nothing is left.
  const Case cases[] = {{0, "abcde"}, {1, " abcd"}, {2, "  abc"}, {-1, "bcde "}, {-3, "de   "},
                        {5, "     "}, {9, "     "}, {-7, "     "}};
  for (const auto& c : cases) {
    fill_pattern();
    for (int y = 2; y <= 6; ++y) set_cell(2, y, static_cast<uint16_t>('a' + y - 2));
    const uint16_t outside_above = ch(2, 1), outside_below = ch(2, 7), beside = ch(3, 4);
    text_set_color(0x05);
    text_scroll_rect(2, 2, 2, 6, c.n);
    std::string got;
    for (int y = 2; y <= 6; ++y) got.push_back(static_cast<char>(ch(2, y)));
    EXPECT_EQ(got, c.want) << c.n;
    EXPECT_EQ(ch(2, 1), outside_above) << c.n;
    EXPECT_EQ(ch(2, 7), outside_below) << c.n;
    EXPECT_EQ(ch(3, 4), beside) << c.n;
  }
}

TEST_F(ConsoleTest, ScrollRectZeroLeavesTheScreen) {
  fill_pattern();
  const auto before = ScreenSnapshot::take();
  text_scroll_rect(5, 5, 30, 12, 0);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
}

TEST_F(ConsoleTest, ReadBackHalvesAndWhole) {
  text_locate(1, 3);
  text_puts("a" SJ_KAN "b" SJ_A);  // a: 1, 漢: 2-3, b: 4, あ: 5-6
  char buf[32];
  struct Case { int x, n; std::string want; };
  // A double-width character cut by either end of the range reads as one space for its half, so
  // the string still has n bytes.
  const Case cases[] = {
      {1, 6, "a" SJ_KAN "b" SJ_A},
      {3, 4, " b" SJ_A},     // starts on a right half
      {1, 5, "a" SJ_KAN "b "},  // ends inside a character
      {2, 1, " "},
      {3, 1, " "},
      {1, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(text_read(c.x, 3, c.n, buf)), c.want) << c.x << "," << c.n;
}

TEST_F(ConsoleTest, ReadRunsOnIntoTheNextRow) {
  text_locate(79, 1);
  text_puts("xy" SJ_A);
  char buf[8];
  // Columns 79 and 80 hold "xy"; the other two cells come from columns 1-2 of row 2.
  EXPECT_EQ(std::string(text_read(79, 1, 4, buf)), "xy" SJ_A);
}

}  // namespace

#include "console/ruled_lines.h"
#include "console/window.h"
#include "console_fixture.h"

namespace {

TEST_F(ConsoleTest, BoxAcrossAnExistingVerticalLineJoins) {
  box_vline(10, 1, 20);
  box_vline(20, 1, 20);
  text_set_color(0x05);
  // The box's left edge lies on the line at 10, its right edge on 25: its
  // horizontal lines cross the line at 20.
  EXPECT_EQ(draw_box(10, 5, 25, 9, 0), 0);
  EXPECT_EQ(ch(10, 5), 0x98);  // corners overwrite without joining
  EXPECT_EQ(ch(10, 9), 0x9A);
  EXPECT_EQ(ch(20, 5), 0x8F);
  EXPECT_EQ(ch(20, 9), 0x8F);
  EXPECT_EQ(ch(11, 5), 0x95);
  EXPECT_EQ(ch(10, 7), 0x96);
  EXPECT_EQ(ch(20, 7), 0x96);
  EXPECT_EQ(at(20, 5), 0xA1);
  // Horizontal lines that start or end on the line.
  box_hline(12, 20, 30, 1);
  box_hline(13, 5, 20, 1);
  box_hline(14, 20, 30, 2);
  box_hline(15, 5, 20, 2);
  box_hline(16, 5, 30, 2);
  EXPECT_EQ(ch(20, 12), 0x93);
  EXPECT_EQ(ch(20, 13), 0x92);
  EXPECT_EQ(ch(20, 14), 0xE1);
  EXPECT_EQ(ch(20, 15), 0xE3);
  EXPECT_EQ(ch(20, 16), 0xE2);
  EXPECT_EQ(ch(21, 16), 0xE0);
}

TEST_F(ConsoleTest, VerticalLinesJoinOntoHorizontalOnes) {
  box_hline(3, 1, 40, 1);
  box_hline(6, 1, 40, 2);
  struct Case { int column, first, last, row; uint16_t want; };
  const Case cases[] = {
      {5, 3, 8, 3, 0x91},   // starts on a single line
      {6, 1, 3, 3, 0x90},   // ends on it
      {7, 1, 8, 3, 0x8F},   // crosses it
      {8, 1, 8, 6, 0xE2},   // crosses a double line
      {9, 6, 8, 6, 0x91},   // starts on a double line
      {10, 1, 6, 6, 0x90},  // ends on it
      {11, 1, 8, 1, 0x96},
  };
  for (const auto& c : cases) {
    box_vline(c.column, c.first, c.last);
    EXPECT_EQ(ch(c.column, c.row), c.want) << c.column;
  }
}

TEST_F(ConsoleTest, JoiningOffWritesPlainLines) {
  box_vline(10, 1, 20);
  box_hline(3, 1, 40, 1);
  box_set_join(0);
  box_hline(5, 5, 15, 1);
  box_vline(30, 1, 8);
  box_set_join(1);
  EXPECT_EQ(ch(10, 3), 0x8F);
  EXPECT_EQ(ch(10, 5), 0x95);
  EXPECT_EQ(ch(30, 3), 0x96);
}

TEST_F(ConsoleTest, DrawBoxTooSmall) {
  fill_pattern();
  const auto before = ScreenSnapshot::take();
  EXPECT_EQ(draw_box(10, 5, 11, 9, 0), -1);
  EXPECT_EQ(draw_box(10, 5, 20, 6, 1), -1);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
  EXPECT_EQ(draw_box(10, 5, 12, 7, 1), 0);
  EXPECT_EQ(ch(11, 6), before.chars[5 * 80 + 10]);  // the inside stays
  EXPECT_EQ(ch(10, 5), 0x9C);
  EXPECT_EQ(ch(12, 7), 0x9F);
}

}  // namespace

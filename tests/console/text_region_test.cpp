/*
 * Writes text into a window of the screen and checks that wrapping, scrolling, tabs and clearing
 * stay inside it. The region_ calls keep their position in current_region, whose edges and
 * position count from 0, while region_locate takes 1-based columns and rows relative to the
 * region. After writing, the screen cursor is moved along too, so tests that mix both writers must
 * place it again.
 */
#include <string>

#include "console/text_region.h"
#include "console_fixture.h"

namespace {

// A region of columns 11-20, rows 5-7 (1-based).
class RegionTest : public ConsoleTest {
 protected:
  // The base set-up runs first, so that saved_ holds the region as it was before the edges are
  // narrowed; TearDown puts it back.
  void SetUp() override {
    ConsoleTest::SetUp();
    saved_ = current_region;
    current_region.left = 10;
    current_region.top = 4;
    current_region.right = 19;
    current_region.bottom = 6;
  }
  void TearDown() override { current_region = saved_; }
  TextRegion saved_;
};

std::string row_text(int y, int x1, int x2) {
  std::string s;
  for (int x = x1; x <= x2; ++x) s.push_back(static_cast<char>(ch(x, y) & 0xFF));
  return s;
}

TEST_F(RegionTest, WrapsAndScrollsOnlyTheRegion) {
  fill_pattern();
  const auto before = ScreenSnapshot::take();
  region_locate(1, 1);
  // 32 characters fill three rows of ten and leave two. The 31st scrolls the region up, so the
  // digits are lost and "uv" starts the last row.
  region_puts("0123456789abcdefghijKLMNOPQRSTuv");
  EXPECT_EQ(row_text(5, 11, 20), "abcdefghij");
  EXPECT_EQ(row_text(6, 11, 20), "KLMNOPQRST");
  EXPECT_EQ(row_text(7, 11, 20), "uv        ");
  const auto after = ScreenSnapshot::take();
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      if (x >= 11 && x <= 20 && y >= 5 && y <= 7) continue;
      const auto i = static_cast<size_t>((y - 1) * 80 + (x - 1));
      ASSERT_EQ(after.chars[i], before.chars[i]) << x << "," << y;
      ASSERT_EQ(after.attrs[i], before.attrs[i]) << x << "," << y;
    }
  EXPECT_EQ(cursor_x(), 13);  // the screen cursor follows at the end
  EXPECT_EQ(cursor_y(), 7);
}

TEST_F(RegionTest, PendingScrollOnTheRegionsLastCell) {
  region_locate(1, 3);
  region_puts("0123456789");
  // Filling the last cell does not scroll at once: the column stays at 19 and the scroll waits for
  // the next printed character.
  EXPECT_EQ(current_region.pending, 1);
  EXPECT_EQ(current_region.column, 19);
  // This byte neither prints nor moves, so it must not set off the waiting scroll.
  region_puts("\x0B");
  EXPECT_EQ(current_region.pending, 1);
  region_puts("z");
  EXPECT_EQ(row_text(6, 11, 20), "0123456789");
  EXPECT_EQ(row_text(7, 11, 20), "z         ");
}

TEST_F(RegionTest, DoubleWidthAtTheRightColumnWraps) {
  region_locate(10, 1);
  // Only one cell is left in the row, so it is blanked and both halves go to the next row.
  region_puts(SJ_A);
  EXPECT_EQ(ch(20, 5), 0x0020);
  EXPECT_EQ(ch(11, 6), left_half(0x2422));
  EXPECT_EQ(ch(12, 6), right_half(0x2422));
}

TEST_F(RegionTest, TabStops) {
  struct Case { int from, to; };  // region columns, 1-based
  // Stops are at 8 and 16, one column earlier than the text screen's 9 and 17. Sixteen is past the
  // region's ten columns, so it means column 6 of the next row, which the sum below counts as 10 +
  // 6.
  const Case cases[] = {{1, 8}, {2, 8}, {7, 8}, {8, 16}};
  for (const auto& c : cases) {
    region_locate(c.from, 2);
    region_puts("\t");
    const int col = current_region.column - current_region.left + 1 + (current_region.row - 5) * 10;
    EXPECT_EQ(col, c.to) << c.from;
  }
  // A tab in the first column writes seven spaces.
  fill_pattern();
  const uint16_t eighth = ch(18, 6);
  region_locate(1, 2);
  region_puts("\t");
  EXPECT_EQ(row_text(6, 11, 17), "       ");
  EXPECT_EQ(ch(18, 6), eighth);
}

TEST_F(RegionTest, LocateClamps) {
  struct Case { int x, y, col, row; };
  const Case cases[] = {{1, 1, 10, 4}, {50, 50, 19, 6}, {-3, -3, 10, 4}, {0, 2, 10, 5}, {10, 3, 19, 6}};
  for (const auto& c : cases) {
    region_locate(c.x, c.y);
    EXPECT_EQ(current_region.column, c.col);
    EXPECT_EQ(current_region.row, c.row);
    // A row is 160 bytes and a cell two, so column 19 of row 6 is 6 * 160 + 38 = 998.
    EXPECT_EQ(current_region.offset, c.row * 160 + c.col * 2);
    EXPECT_EQ(cursor_x(), c.col + 1);
    EXPECT_EQ(cursor_y(), c.row + 1);
  }
}

TEST_F(RegionTest, LeadBytesOfScreenAndRegionAreApart) {
  text_locate(1, 1);
  // This lead byte must wait while the region takes in a whole character of its own; 0xA0 then
  // completes 0x82A0.
  text_puts("\x82");
  region_locate(1, 1);
  region_puts("\x8A");
  region_puts("\xBF");
  text_locate(1, 1);  // the region moved the screen cursor along
  text_puts("\xA0");
  EXPECT_EQ(ch(11, 5), left_half(0x3441));
  EXPECT_EQ(ch(1, 1), left_half(0x2422));
}

TEST_F(RegionTest, ClearRegion) {
  fill_pattern();
  text_set_color(0x05);
  // Six characters from column 5 end exactly in the region's last cell, which leaves a scroll
  // pending for the clear to cancel.
  region_locate(5, 3);
  region_puts("012345");
  ASSERT_EQ(current_region.pending, 1);
  text_locate(70, 20);
  text_clear_region();
  for (int y = 5; y <= 7; ++y) EXPECT_EQ(row_text(y, 11, 20), "          ");
  EXPECT_EQ(at(15, 6), 0xA1);
  EXPECT_NE(ch(10, 5), 0x0020);
  EXPECT_NE(ch(21, 7), 0x0020);
  EXPECT_EQ(current_region.column, 10);
  EXPECT_EQ(current_region.row, 4);
  EXPECT_EQ(cursor_x(), 70);  // the screen cursor stays
  // The next text starts at the top-left, not after a scroll.
  region_puts("x");
  EXPECT_EQ(ch(11, 5), 'x');
}

TEST_F(ConsoleTest, WholeScreenRegionTabInFirstColumnWritesSevenSpaces) {
  region_locate(1, 1);
  region_puts("\tX");
  EXPECT_EQ(ch(8, 1), 'X');
}

}  // namespace

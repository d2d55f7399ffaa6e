#include <gtest/gtest.h>

#include "frontend/terminal/terminal_cells.h"
#include "render/cell_text.h"
#include "render/compositor.h"

namespace {

constexpr uint16_t kWhite = 0xE1;  // colour 7, shown

class TerminalCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    auto& g = m().graphics;
    for (int i = 0; i < 16; ++i) g.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 0x111);
  }
  pc98::Machine& m() { return pc98::machine(); }
  const frontend::TermCell& cell(int row, int col) {
    return grid_[static_cast<size_t>(row * 80 + col)];
  }
  uint32_t pal(int c) { return render::palette_rgb(m().graphics.palette[static_cast<size_t>(c)]); }
  void fill_dots(int col, int y0, int y1, int colour, int count = 8) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < count; ++x) m().graphics.set_dot(col * 8 + x, y, colour);
  }
  void build(bool blink_on = true) { frontend::build_term_grid(m(), blink_on, grid_); }
  frontend::TermGrid grid_;
};

TEST_F(TerminalCellsTest, TextInItsColourOverTheMajorityColourOfTheCell) {
  m().text.chars[0] = 'A';
  m().text.attrs[0] = 0x41;  // green
  fill_dots(0, 0, 16, 9, 5);  // 5 of 8 dots in each row: colour 9
  build();
  EXPECT_EQ(cell(0, 0).ch, U'A');
  EXPECT_EQ(cell(0, 0).fg, render::text_rgb(2));
  EXPECT_EQ(cell(0, 0).bg, pal(9));
  EXPECT_EQ(cell(0, 0).span, 1);
}

TEST_F(TerminalCellsTest, BlankCellsShowTheGraphicsAsHalfBlocks) {
  fill_dots(3, 0, 8, 4);    // top half colour 4, bottom half stays 0
  fill_dots(4, 0, 16, 6);   // whole cell colour 6
  m().text.chars[5] = 'Z';  // not shown: the graphics show through
  m().text.attrs[5] = 0xE0;
  build();
  EXPECT_EQ(cell(0, 3).ch, frontend::kUpperHalfBlock);
  EXPECT_EQ(cell(0, 3).fg, pal(4));
  EXPECT_EQ(cell(0, 3).bg, pal(0));
  EXPECT_EQ(cell(0, 4).ch, U' ');
  EXPECT_EQ(cell(0, 4).bg, pal(6));
  EXPECT_EQ(cell(0, 5).ch, U' ');
  EXPECT_EQ(cell(0, 5).bg, pal(0));
}

TEST_F(TerminalCellsTest, ReverseUnderlineAndBlink) {
  fill_dots(1, 16, 32, 3);
  m().text.attrs[80] = kWhite | pc98::kAttrReverse;  // a reverse space: a bar in white
  m().text.chars[81] = 'x';
  m().text.attrs[81] = kWhite | pc98::kAttrReverse;
  m().text.chars[82] = 'y';
  m().text.attrs[82] = 0x61 | pc98::kAttrUnderline;
  m().text.chars[83] = 'z';
  m().text.attrs[83] = kWhite | pc98::kAttrBlink;
  build(true);
  EXPECT_EQ(cell(1, 0).bg, render::text_rgb(7));
  EXPECT_TRUE(cell(1, 0).reverse);
  EXPECT_EQ(cell(1, 1).ch, U'x');
  EXPECT_EQ(cell(1, 1).fg, pal(3));
  EXPECT_EQ(cell(1, 1).bg, render::text_rgb(7));
  EXPECT_TRUE(cell(1, 2).underline);
  EXPECT_EQ(cell(1, 2).fg, render::text_rgb(3));
  EXPECT_EQ(cell(1, 3).ch, U'z');
  build(false);
  EXPECT_EQ(cell(1, 3).ch, U' ');  // blinking text is dark in the off phase
  EXPECT_EQ(cell(1, 1).ch, U'x');
}

TEST_F(TerminalCellsTest, DoubleWidthCharactersCoverTwoCells) {
  // 漢 (JIS 0x3441): left half 0x4114, right half with bit 15.
  m().text.chars[160] = 0x4114;
  m().text.chars[161] = 0xC114;
  m().text.attrs[160] = m().text.attrs[161] = kWhite;
  // A left half at the last column has no room for its right half.
  m().text.chars[239] = 0x4114;
  build();
  EXPECT_EQ(cell(2, 0).ch, render::cell_char(m().text, 2, 0).ch);
  EXPECT_EQ(cell(2, 0).span, 2);
  EXPECT_EQ(cell(2, 1).span, 0);
  EXPECT_EQ(cell(2, 2).span, 1);
  EXPECT_EQ(cell(2, 79).span, 1);
}

TEST_F(TerminalCellsTest, ControlCodesInTextCellsNeverBecomeControlCharacters) {
  for (int code = 0; code < 0x100; ++code) {
    m().text.chars[static_cast<size_t>(code)] = static_cast<uint16_t>(code);
    m().text.attrs[static_cast<size_t>(code)] = kWhite;
  }
  build();
  for (int code = 0; code < 0x100; ++code) {
    char32_t ch = grid_[static_cast<size_t>(code)].ch;
    EXPECT_FALSE(ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) << "code " << code;
  }
}

TEST_F(TerminalCellsTest, BelowTheTwentyTextRowsOnlyTheGraphicsShow) {
  m().crt_set_mode(1);
  m().text.chars[19 * 80] = 'P';
  m().text.chars[20 * 80] = 'Q';
  fill_dots(0, 320, 328, 5);
  build();
  EXPECT_EQ(cell(19, 0).ch, U'P');
  EXPECT_EQ(cell(20, 0).ch, frontend::kUpperHalfBlock);
  EXPECT_EQ(cell(20, 0).fg, pal(5));
}

TEST_F(TerminalCellsTest, AnEightColourMachineHasNoIntensityPlane) {
  fill_dots(0, 0, 16, 12);
  m().graphics.has_intensity_plane = false;
  build();
  EXPECT_EQ(cell(0, 0).bg, pal(4));
}

}  // namespace

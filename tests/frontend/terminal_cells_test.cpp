#include <gtest/gtest.h>

#include "frontend/terminal/ambiguous_width.h"
#include "frontend/terminal/terminal_cells.h"
#include "platform/sjis_cells.h"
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
  void build(bool blink_on = true,
             frontend::AmbiguousWidth ambiguous = frontend::AmbiguousWidth::Narrow) {
    frontend::build_term_grid(m(), blink_on, grid_, ambiguous);
  }
  void build_wide() { build(true, frontend::AmbiguousWidth::Wide); }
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

// Boxes of one colour in their first rows or dots only, or in all but one
// plane, are still counted: the colour beneath a text cell (16 rows) is
// the one of most dots.
TEST_F(TerminalCellsTest, TheMajorityIsCountedWhereTheBoxIsNotOfOneColour) {
  const struct {
    int first_rows, first_colour, rest_colour, dots;  // dots: of each row, for the rest
    int majority;
  } cases[] = {
      {6, 6, 4, 8, 4},    // the first rows lose to the rest
      {10, 6, 4, 8, 6},   // the first rows win
      {15, 3, 1, 8, 3},   // one row of another colour, differing in one plane
      {16, 0, 0, 8, 0},
      {0, 0, 12, 3, 0},   // three dots of twelve in every row: the rest stays 0
      {0, 0, 12, 5, 12},
  };
  m().text.attrs[0] = kWhite;
  m().text.chars[0] = 'A';
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_rows << " rows of " << c.first_colour << ", then "
                                    << c.rest_colour << " in " << c.dots << " dots");
    fill_dots(0, 0, 16, 0);
    fill_dots(0, 0, c.first_rows, c.first_colour);
    fill_dots(0, c.first_rows, 16, c.rest_colour, c.dots);
    build();
    EXPECT_EQ(cell(0, 0).bg, pal(c.majority));
  }
}

TEST_F(TerminalCellsTest, AnEightColourMachineHasNoIntensityPlane) {
  fill_dots(0, 0, 16, 12);
  m().graphics.has_intensity_plane = false;
  build();
  EXPECT_EQ(cell(0, 0).bg, pal(4));
}

// East Asian Width class A in the blocks the ANK table draws from, written
// out from Unicode's EastAsianWidth.txt apart from the table in the source.
bool ambiguous_in_ank_blocks(char32_t ch) {
  static const char32_t kRanges[][2] = {
      {0x00A1, 0x00A1}, {0x00A4, 0x00A4}, {0x00A7, 0x00A8}, {0x00AA, 0x00AA}, {0x00AD, 0x00AE},
      {0x00B0, 0x00B4}, {0x00B6, 0x00BA}, {0x00BC, 0x00BF}, {0x00C6, 0x00C6}, {0x00D0, 0x00D0},
      {0x00D7, 0x00D8}, {0x00DE, 0x00E1}, {0x00E6, 0x00E6}, {0x00E8, 0x00EA}, {0x00EC, 0x00ED},
      {0x00F0, 0x00F0}, {0x00F2, 0x00F3}, {0x00F7, 0x00FA}, {0x00FC, 0x00FC}, {0x00FE, 0x00FE},
      {0x2010, 0x2010}, {0x2013, 0x2016}, {0x2018, 0x2019}, {0x201C, 0x201D}, {0x2020, 0x2022},
      {0x2024, 0x2027}, {0x2030, 0x2030}, {0x2032, 0x2033}, {0x2035, 0x2035}, {0x203B, 0x203B},
      {0x203E, 0x203E}, {0x2190, 0x2199}, {0x21B8, 0x21B9}, {0x21D2, 0x21D2}, {0x21D4, 0x21D4},
      {0x21E7, 0x21E7}, {0x2500, 0x254B}, {0x2550, 0x2573}, {0x2580, 0x258F}, {0x2592, 0x2595},
      {0x25A0, 0x25A1}, {0x25A3, 0x25A9}, {0x25B2, 0x25B3}, {0x25B6, 0x25B7}, {0x25BC, 0x25BD},
      {0x25C0, 0x25C1}, {0x25C6, 0x25C8}, {0x25CB, 0x25CB}, {0x25CE, 0x25D1}, {0x25E2, 0x25E5},
      {0x25EF, 0x25EF}, {0x2605, 0x2606}, {0x2609, 0x2609}, {0x260E, 0x260F}, {0x261C, 0x261C},
      {0x261E, 0x261E}, {0x2640, 0x2640}, {0x2642, 0x2642}, {0x2660, 0x2661}, {0x2663, 0x2665},
      {0x2667, 0x266A}, {0x266C, 0x266D}, {0x266F, 0x266F}, {0xFFFD, 0xFFFD},
  };
  for (const auto& r : kRanges)
    if (ch >= r[0] && ch <= r[1]) return true;
  return false;
}

// What a terminal that draws ambiguous characters wide is given: in single
// cells only characters of one width everywhere, for every ANK code in
// every kind of cell, none of them left to the last resort.
TEST_F(TerminalCellsTest, ForWideAmbiguousTerminalsNoSingleCellIsAmbiguous) {
  fill_dots(0, 0, 16, 3, 4);  // a picture beneath: the left half of one cell
  for (uint16_t attr : {uint16_t{kWhite}, uint16_t{kWhite | pc98::kAttrReverse},
                        uint16_t{kWhite | pc98::kAttrUnderline}}) {
    for (int code = 0; code < 0x100; ++code) {
      m().text.chars[static_cast<size_t>(code)] = static_cast<uint16_t>(code);
      m().text.attrs[static_cast<size_t>(code)] = attr;
    }
    m().text.attrs[0] = 0;  // not shown: the graphics
    build_wide();
    for (int code = 0; code < 0x100; ++code) {
      char32_t ch = grid_[static_cast<size_t>(code)].ch;
      EXPECT_FALSE(ambiguous_in_ank_blocks(ch) || frontend::is_ambiguous_width(ch))
          << "code " << code << " U+" << std::hex << uint32_t{ch};
      EXPECT_TRUE(code == '?' || ch != U'?') << "code " << code << " has no stand-in";
    }
  }
}

TEST_F(TerminalCellsTest, StandInsKeepTheShapeWhereTheyCan) {
  struct Case {
    uint8_t code;
    char32_t ch;
    bool filled;   // background in the text colour
    bool swapped;  // text colour as background, the graphics' as text
  };
  const Case cases[] = {
      {0x95, U'-', false, false},      {0x96, U'|', false, false},
      {0x98, U'+', false, false},      {0xE0, U'=', false, false},
      {0x1F, U'\uFFEC', false, false},  // the line-end arrow in its half-width form
      {0x87, U' ', true, false},        // full block
      {0x8B, frontend::kRightHalfBlock, false, true},  // left half block
      {'A', U'A', false, false},        {0xB1, U'\uFF71', false, false},  // kana stay
  };
  fill_dots(0, 0, 16, 9);
  for (const Case& c : cases) {
    m().text.chars[0] = c.code;
    m().text.attrs[0] = 0x41;  // green
    build_wide();
    const auto& cell = grid_[0];
    EXPECT_EQ(cell.ch, c.ch) << int{c.code};
    EXPECT_EQ(cell.bg, c.filled || c.swapped ? render::text_rgb(2) : pal(9)) << int{c.code};
    EXPECT_EQ(cell.fg, c.swapped ? pal(9) : render::text_rgb(2)) << int{c.code};
  }
}

TEST_F(TerminalCellsTest, ForWideAmbiguousTerminalsThePictureIsSplitLeftAndRight) {
  fill_dots(2, 0, 16, 4, 4);  // the left four dots of each row
  fill_dots(3, 0, 8, 6);      // the top half only: one colour left and right
  build_wide();
  EXPECT_EQ(cell(0, 2).ch, frontend::kRightHalfBlock);
  EXPECT_EQ(cell(0, 2).bg, pal(4));
  EXPECT_EQ(cell(0, 2).fg, pal(0));
  EXPECT_EQ(cell(0, 3).ch, U' ');
}

TEST_F(TerminalCellsTest, ForWideAmbiguousTerminalsDoubleCellsKeepTheirCharacters) {
  const auto circle = pc98::jis_cells(0x217B);  // ○, ambiguous
  m().text.chars[0] = circle.left;
  m().text.chars[1] = circle.right;
  m().text.attrs[0] = m().text.attrs[1] = kWhite;
  build_wide();
  EXPECT_EQ(cell(0, 0).ch, U'\u25CB');
  EXPECT_EQ(cell(0, 0).span, 2);
}

}  // namespace

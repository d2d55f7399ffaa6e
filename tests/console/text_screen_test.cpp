/*
 * Exercises the whole-screen text writer: start and end of text mode, cursor, colours, wrapping,
 * scrolling, control bytes and rectangles. Text goes from text_puts into the machine's character
 * and attribute cells, and the tests read both back. The writer keeps state between calls, namely
 * the cursor, the current colour, a waiting lead byte and a pending scroll, so the order of calls
 * within a test matters. Calls take 1-based coordinates, while the machine's offsets and row
 * limits count from 0.
 */
#include <string>

#include "console/screen_cursor.h"
#include "console/text_region.h"
#include "console_fixture.h"

namespace {

// Counts beeps, so that a test can show that none was asked for.
class BellCounter : public pc98::FrontEnd {
 public:
  void wait_input(int) override {}
  void beep() override { ++beeps; }
  int beeps = 0;
};

TEST_F(ConsoleTest, InitKeepsTwentyFiveLinesAndSetsWhite) {
  EXPECT_EQ(text_rows, 25);
  EXPECT_EQ(current_region.bottom, 24);
  EXPECT_EQ(current_region.attribute, 0xE1);
  EXPECT_EQ(pc98::machine().crt.mode_byte, 0);
  EXPECT_EQ(pc98::machine().work.con_line_mode, 1);
  EXPECT_EQ(pc98::machine().work.con_scroll_last, 23);  // function-key line shown
  EXPECT_TRUE(pc98::machine().crt.cursor_shown);
  EXPECT_TRUE(pc98::machine().crt.cursor_blinking);
}

// Uses plain TEST because the line mode must be set before text_init, which reads it: 0 gives 20
// lines.
TEST(TextScreen, TwentyLineModeIsKeptThroughTerm) {
  pc98::reset_machine();
  auto& m = pc98::machine();
  m.work.con_line_mode = 0;
  text_init();
  EXPECT_EQ(text_rows, 20);
  EXPECT_EQ(m.crt.mode_byte & 1, 1);
  EXPECT_EQ(current_region.bottom, 19);
  EXPECT_EQ(m.work.con_line_mode, 0);
  // Row 25 does not exist in this mode and is clamped to 20.
  text_locate(5, 25);
  EXPECT_EQ(cursor_y(), 20);
  // Hides the line so that text_term has something to give back.
  fkey_line(0);
  text_term();
  EXPECT_EQ(m.crt.mode_byte & 1, 1);
  EXPECT_EQ(text_rows, 20);
  EXPECT_EQ(m.work.con_line_mode, 0);
  EXPECT_EQ(m.work.con_fkey_shown, 1);  // given back as DOS had it
}

TEST_F(ConsoleTest, FkeyLineFollowsTheConsoleFlag) {
  auto& m = pc98::machine();
  fkey_line(0);
  EXPECT_EQ(m.work.con_fkey_shown, 0);
  // The last scrolling row counts from 0: 24 is the whole screen, 23 leaves the bottom row to the
  // function keys.
  EXPECT_EQ(m.work.con_scroll_last, 24);
  fkey_line(1);
  EXPECT_EQ(m.work.con_fkey_shown, 1);
  EXPECT_EQ(m.work.con_scroll_last, 23);
}

TEST_F(ConsoleTest, TermShowsTheFunctionKeyLineAgain) {
  fkey_line(0);
  text_term();
  EXPECT_EQ(pc98::machine().work.con_fkey_shown, 1);
  EXPECT_EQ(pc98::machine().work.con_scroll_last, 23);
}

// Modes 0 and 1 hide the cursor, 2 shows it blinking and 3 steady. The order changes the state at
// each step, so a call that did nothing would be noticed.
TEST_F(ConsoleTest, CursorModes) {
  auto& crt = pc98::machine().crt;
  text_cursor(1);
  EXPECT_FALSE(crt.cursor_shown);
  text_cursor(3);
  EXPECT_TRUE(crt.cursor_shown);
  EXPECT_FALSE(crt.cursor_blinking);
  text_cursor(0);
  EXPECT_FALSE(crt.cursor_shown);
  text_cursor(2);
  EXPECT_TRUE(crt.cursor_shown);
  EXPECT_TRUE(crt.cursor_blinking);
}

TEST_F(ConsoleTest, SingleAndDoubleWidthCells) {
  text_locate(3, 2);
  text_set_color(0x26);
  text_puts("A" SJ_A "\xB1");
  EXPECT_EQ(ch(3, 2), 'A');
  EXPECT_EQ(ch(4, 2), left_half(0x2422));
  EXPECT_EQ(ch(5, 2), right_half(0x2422));
  EXPECT_EQ(ch(6, 2), 0xB1);  // half-width katakana
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(at(x, 2), 0xC5);
  EXPECT_EQ(cursor_x(), 7);
  // Row 2, column 7 is row 1, column 6 counted from 0: 160 + 12 = 172 bytes.
  EXPECT_EQ(pc98::machine().crt.cursor_offset, 1 * 160 + 6 * 2);
}

TEST_F(ConsoleTest, ColourCodeToAttribute) {
  struct Case { int code; uint16_t attr; };
  // The low three bits move up to bits 5-7, the high nibble to bits 1-4, and bit 0 is set; bit 3
  // is ignored. For 0x26 that is 0xC0 + 0x04 + 0x01 = 0xC5, and 0x0F gives the same as 0x07.
  const Case cases[] = {{0x07, 0xE1}, {0x06, 0xC1}, {0x27, 0xE5}, {0x22, 0x45}, {0x26, 0xC5},
                        {0x17, 0xE3}, {0x0F, 0xE1}, {0xF1, 0x3F}};
  for (const auto& c : cases) EXPECT_EQ(colour_attribute(c.code), c.attr) << c.code;
}

TEST_F(ConsoleTest, LeadByteSplitAcrossCalls) {
  text_locate(1, 1);
  text_puts("x\x8A");
  // A lead byte alone writes no cell; the character appears where the cursor is when its trail
  // byte comes.
  EXPECT_EQ(ch(2, 1), 0x0020);
  text_locate(10, 3);  // a pending lead byte survives a move
  text_puts("\xBFy");
  EXPECT_EQ(ch(10, 3), left_half(0x3441));
  EXPECT_EQ(ch(11, 3), right_half(0x3441));
  EXPECT_EQ(ch(12, 3), 'y');
}

TEST_F(ConsoleTest, DoubleWidthInColumnEightyWraps) {
  text_locate(80, 3);
  text_puts(SJ_A);
  EXPECT_EQ(ch(80, 3), 0x0020);
  EXPECT_EQ(ch(1, 4), left_half(0x2422));
  EXPECT_EQ(ch(2, 4), right_half(0x2422));
}

TEST_F(ConsoleTest, DoubleWidthInLastCellScrollsFirst) {
  text_locate(1, 25);
  text_puts("top");
  text_locate(80, 25);
  // The character needs two cells and only one is left on the last row, so the screen scrolls
  // before it is written and "top" moves up to row 24.
  text_puts(SJ_A);
  EXPECT_EQ(ch(1, 24), 't');
  EXPECT_EQ(ch(1, 25), left_half(0x2422));
  EXPECT_EQ(ch(2, 25), right_half(0x2422));
  EXPECT_EQ(cursor_x(), 3);
  EXPECT_EQ(cursor_y(), 25);
}

TEST_F(ConsoleTest, PendingScrollOnTheLastCell) {
  text_locate(1, 1);
  text_puts("first");
  text_locate(1, 25);
  const std::string row(80, 'r');
  text_puts(row.c_str());
  // The cursor stays on the filled cell instead of moving to a column 81; the next printed
  // character scrolls first.
  EXPECT_EQ(cursor_x(), 80);
  EXPECT_EQ(cursor_y(), 25);
  EXPECT_EQ(ch(1, 1), 'f');  // nothing scrolled yet
  text_puts("Z");
  EXPECT_EQ(ch(1, 1), 0x0020);
  EXPECT_EQ(ch(1, 24), 'r');
  EXPECT_EQ(ch(80, 24), 'r');
  EXPECT_EQ(ch(1, 25), 'Z');
  EXPECT_EQ(ch(2, 25), 0x0020);
  EXPECT_EQ(cursor_x(), 2);
}

TEST_F(ConsoleTest, LineFeedInsteadOfTheEightyFirstScrollsTwice) {
  text_locate(1, 25);
  const std::string row(80, 'r');
  text_puts(row.c_str());
  text_set_color(0x06);
  // The pending scroll is carried out first and the line feed then scrolls once more, taking the
  // r's from row 25 to 23.
  text_puts("\n");
  EXPECT_EQ(ch(1, 23), 'r');
  EXPECT_EQ(ch(1, 24), 0x0020);
  EXPECT_EQ(ch(1, 25), 0x0020);
  EXPECT_EQ(at(40, 25), 0xC1);  // the new row comes in the current colour
  EXPECT_EQ(cursor_x(), 1);
}

TEST_F(ConsoleTest, LocateClamps) {
  struct Case { int x, y, want_x, want_y; };
  const Case cases[] = {{0, 0, 1, 1}, {100, 100, 80, 25}, {-5, 7, 1, 7}, {40, 26, 40, 25}};
  for (const auto& c : cases) {
    text_locate(c.x, c.y);
    EXPECT_EQ(cursor_x(), c.want_x);
    EXPECT_EQ(cursor_y(), c.want_y);
  }
}

TEST_F(ConsoleTest, TabStopsEveryEightColumns) {
  struct Case { int from, to; };
  // From column 79 the next stop would be 81, past the edge, so the cursor wraps to column 1.
  const Case cases[] = {{1, 9}, {2, 9}, {8, 9}, {9, 17}, {79, 1}};
  for (const auto& c : cases) {
    text_locate(c.from, 5);
    text_puts("\t");
    EXPECT_EQ(cursor_x(), c.to) << c.from;
  }
}

TEST_F(ConsoleTest, CursorUpAndRightBytesChangeNothingEvenWithPendingScroll) {
  text_locate(1, 1);
  text_puts("keep");
  text_locate(1, 25);
  const std::string row(80, 'r');
  text_puts(row.c_str());
  const auto before = ScreenSnapshot::take();
  text_puts("\x0B\x0C");
  EXPECT_TRUE(ScreenSnapshot::take() == before);
  // The scroll is still owed after both bytes, neither done nor forgotten.
  EXPECT_TRUE(screen_cursor.pending_scroll);
  EXPECT_EQ(cursor_x(), 80);
}

TEST_F(ConsoleTest, ControlBytes) {
  BellCounter bell;
  pc98::machine().set_frontend(&bell);
  text_locate(10, 4);
  // 'b' is written in column 11, backspace steps back onto it and 'X' replaces it. The carriage
  // return puts 'Y' in column 1, the bell byte takes column 2, and the line feed goes to column 1
  // of the next row, not just down.
  text_puts("ab\bX\rY\a\n" "Z");
  region_puts("\a");
  pc98::machine().set_frontend(nullptr);
  EXPECT_EQ(ch(10, 4), 'a');
  EXPECT_EQ(ch(11, 4), 'X');  // backspace moves without erasing
  EXPECT_EQ(ch(1, 4), 'Y');
  EXPECT_EQ(ch(1, 5), 'Z');
  EXPECT_EQ(ch(2, 4), 0x07);  // the bell's glyph, and no bell
  EXPECT_EQ(ch(1, 1), 0x07);  // the same from the region writer
  EXPECT_EQ(bell.beeps, 0);
  text_locate(1, 6);
  // In column 1 backspace has nowhere to go and stays.
  text_putc('\b');
  EXPECT_EQ(cursor_x(), 1);
}

TEST_F(ConsoleTest, PrintfAtAndSpaces) {
  text_locate(1, 1);
  EXPECT_EQ(text_printf_at(5, 6, "%d-%s", 42, "ok"), 5);
  EXPECT_EQ(ch(5, 6), '4');
  EXPECT_EQ(ch(9, 6), 'k');
  set_cell(10, 6, 'q');
  // The text ended in column 9, so the spaces start on the 'q' in column 10 and end with the
  // cursor at 12. A negative count writes nothing.
  text_spaces(2);
  text_spaces(-3);
  EXPECT_EQ(ch(10, 6), 0x0020);
  EXPECT_EQ(cursor_x(), 12);
}

TEST_F(ConsoleTest, PrintfLongerThanTheBufferIsCut) {
  const std::string long_text(700, 'w');
  text_locate(1, 1);
  // The result is the length after cutting, not the 700 that the format would have produced.
  EXPECT_EQ(text_printf_at(1, 1, "%s", long_text.c_str()), 511);
  // 511 bytes from (1,1): six full rows and 31 more.
  EXPECT_EQ(ch(31, 7), 'w');
  EXPECT_EQ(ch(32, 7), 0x0020);
}

TEST_F(ConsoleTest, ClearAndRectangles) {
  fill_pattern();
  text_set_color(0x05);
  text_clear_rect(3, 3, 5, 4);
  EXPECT_EQ(ch(3, 3), 0x0020);
  EXPECT_EQ(at(5, 4), 0xA1);
  EXPECT_NE(ch(6, 4), 0x0020);
  // Painting changes attributes and keeps the characters, but it also makes its colour the current
  // one, which the text_clear below then uses for the whole screen.
  text_paint_rect(10, 10, 12, 10, 0x26);
  EXPECT_EQ(at(11, 10), 0xC5);
  EXPECT_NE(ch(11, 10), 0x0020);
  EXPECT_EQ(current_region.attribute, 0xC5);
  text_locate(40, 20);
  text_clear();
  for (int i = 0; i < pc98::kTextCells; ++i) {
    ASSERT_EQ(pc98::machine().text.chars[static_cast<size_t>(i)], 0x0020);
    ASSERT_EQ(pc98::machine().text.attrs[static_cast<size_t>(i)], 0xC5);
  }
  EXPECT_EQ(cursor_x(), 1);
  EXPECT_EQ(cursor_y(), 1);
}

TEST_F(ConsoleTest, PaintRectEmptyKeepsTheColour) {
  text_set_color(0x05);
  const auto before = ScreenSnapshot::take();
  // The right edge is left of the left edge here, and the bottom is above the top in the next
  // call. An empty rectangle must not even change the current colour.
  text_paint_rect(10, 5, 9, 6, 0x26);
  text_paint_rect(10, 6, 12, 5, 0x26);
  EXPECT_EQ(current_region.attribute, 0xA1);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
}

}  // namespace

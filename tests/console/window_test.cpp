/*
 * Opens text windows on an emulated PC-98 screen and checks the cells, attributes, heap use and
 * current region before, during and after. Opening a window saves what lies under it on the
 * machine's heap and draws over it; closing puts the cells back and frees the block, so the tests
 * compare screen snapshots and look for an empty heap. Coordinates passed in are 1-based, while a
 * window's region holds 0-based ones. Colours go in as codes and are read back as attribute bytes:
 * 0x27 becomes 0xE5, 0x22 becomes 0x45 and 0x01 becomes 0x21.
 */
#include <string>

#include "console/keyboard.h"
#include "console/window.h"
#include "console_fixture.h"

namespace {

// A screen of distinct cells with double-width characters at both edges
// of every window the tests open.
void busy_screen() {
  // The pattern has to come first, since the double-width pairs are written over it. The last pair
  // starts at 79 so that its right half lands in column 80.
  fill_pattern();
  for (int y = 1; y <= 25; ++y) {
    for (int x : {1, 9, 29, 69, 79}) {
      set_cell(x, y, left_half(0x3441), 0x41);
      set_cell(x + 1, y, right_half(0x3441), 0x41);
    }
  }
}

TEST_F(ConsoleTest, WindowsAtTheScreenEdgesGiveTheScreenBack) {
  struct Case { int left, top, right, bottom, flags; };
  // Left edges 2, 70 and 10 fall on the right half of a pair, and right edge 79 on a left half.
  // The window ending at 78 reaches that same half through its shadow, which adds a column.
  const Case cases[] = {{1, 3, 12, 9, 0}, {2, 3, 12, 9, kWindowBand}, {70, 4, 80, 10, kWindowRounded},
                        {68, 4, 79, 10, 0}, {60, 4, 78, 12, kWindowShadow}, {1, 1, 80, 25, kWindowNoFrame},
                        {10, 2, 30, 24, kWindowShadow | kWindowBand}};
  for (const auto& c : cases) {
    busy_screen();
    const auto before = ScreenSnapshot::take();
    Window win;
    ASSERT_EQ(window_open(&win, c.left, c.top, c.right, c.bottom, c.flags, 0x27, 0x22, 0x01), 0);
    // Without this, a window that drew nothing would pass the restore check below.
    EXPECT_FALSE(ScreenSnapshot::take() == before);
    // Text written while the window is open must vanish with it too, so the saved cells may not be
    // touched by output.
    window_puts_at(&win, 1, 1, "text " SJ_A);
    window_close(&win);
    EXPECT_TRUE(ScreenSnapshot::take() == before) << c.left << "," << c.right << " flags " << c.flags;
    EXPECT_EQ(win.save, nullptr);
    EXPECT_EQ(pc98::machine().heap_in_use(), 0u);
  }
}

TEST_F(ConsoleTest, CutDoubleWidthHalvesAreBlankedWhileOpen) {
  busy_screen();
  // 漢 at 9-10 and 29-30: a window over columns 10-29 covers one half of each.
  Window win;
  ASSERT_EQ(window_open(&win, 10, 5, 29, 8, kWindowBand, 0x27, 0x22), 0);
  // Columns 9 and 30 lie outside the window, but a lone half cannot be shown there, so they are
  // blanked in the window's rows. Closing has to bring them back, which means the save reaches
  // beyond the window's own columns.
  for (int y = 5; y <= 8; ++y) {
    EXPECT_EQ(ch(9, y), 0x0020) << y;
    EXPECT_EQ(ch(30, y), 0x0020) << y;
  }
  EXPECT_EQ(ch(9, 4), left_half(0x3441));  // rows outside stay
  window_close(&win);
  for (int y = 5; y <= 8; ++y) {
    EXPECT_EQ(ch(9, y), left_half(0x3441));
    EXPECT_EQ(ch(10, y), right_half(0x3441));
    EXPECT_EQ(ch(29, y), left_half(0x3441));
    EXPECT_EQ(ch(30, y), right_half(0x3441));
  }
}

TEST_F(ConsoleTest, FullScreenWindowSavesEveryCell) {
  busy_screen();
  Window win;
  ASSERT_EQ(window_open(&win, 1, 1, 80, 25, kWindowNoFrame, 0x27), 0);
  // Four bytes for each saved cell, with four columns more than the window is wide, and one byte
  // on top: (80 - 1 + 5) * 25 * 4 + 1 = 8401.
  EXPECT_EQ(pc98::machine().heap_in_use(), 8401u);
  EXPECT_EQ(win.save[0], 1);
  // With no frame the region is the whole window, so columns 1 to 80 become 0 to 79 and rows 1 to
  // 25 become 0 to 24.
  EXPECT_EQ(win.region.left, 0);
  EXPECT_EQ(win.region.top, 0);
  EXPECT_EQ(win.region.right, 79);
  EXPECT_EQ(win.region.bottom, 24);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      ASSERT_EQ(ch(x, y), 0x0020);
      ASSERT_EQ(at(x, y), 0xE5);
    }
}

TEST_F(ConsoleTest, FrameLooks) {
  // Corners are listed top left, top right, bottom left, bottom right.
  struct Case { int flags; uint16_t corners[4]; };
  const Case cases[] = {{0, {0x98, 0x99, 0x9A, 0x9B}}, {kWindowRounded, {0x9C, 0x9D, 0x9E, 0x9F}}};
  for (const auto& c : cases) {
    Window win;
    ASSERT_EQ(window_open(&win, 10, 5, 20, 9, c.flags, 0x27, 0x22), 0);
    EXPECT_EQ(ch(10, 5), c.corners[0]);
    EXPECT_EQ(ch(20, 5), c.corners[1]);
    EXPECT_EQ(ch(10, 9), c.corners[2]);
    EXPECT_EQ(ch(20, 9), c.corners[3]);
    EXPECT_EQ(ch(15, 5), 0x95);
    EXPECT_EQ(ch(10, 7), 0x96);
    EXPECT_EQ(at(15, 9), 0x45);
    EXPECT_EQ(at(15, 7), 0xE5);
    window_close(&win);
  }
  Window band;
  ASSERT_EQ(window_open(&band, 10, 5, 20, 9, kWindowBand, 0x27, 0x22), 0);
  // A band frame has no line characters: it is blanks whose attribute carries the frame colour.
  for (int x = 10; x <= 20; ++x) {
    EXPECT_EQ(ch(x, 5), 0x0020);
    EXPECT_EQ(at(x, 5), 0x45);
    EXPECT_EQ(at(x, 9), 0x45);
  }
  EXPECT_EQ(at(10, 7), 0x45);
  EXPECT_EQ(at(11, 6), 0xE5);
  EXPECT_EQ(at(19, 8), 0xE5);
  // The region is one cell inside the frame.
  EXPECT_EQ(band.region.left, 10);
  EXPECT_EQ(band.region.top, 5);
  EXPECT_EQ(band.region.right, 18);
  EXPECT_EQ(band.region.bottom, 7);
  // Byte offset of the first interior cell, 1-based (11, 6), at 160 bytes a row and 2 a cell: 5 *
  // 160 + 10 * 2 = 820.
  EXPECT_EQ(band.region.offset, 5 * 160 + 10 * 2);
  EXPECT_EQ(band.region.attribute, 0xE5);
  window_close(&band);
}

TEST_F(ConsoleTest, ShadowPaintsAttributesOnly) {
  fill_pattern();
  const auto before = ScreenSnapshot::take();
  Window win;
  ASSERT_EQ(window_open(&win, 10, 5, 20, 9, kWindowShadow | kWindowBand, 0x27, 0x22, 0x01), 0);
  // The shadow widens the window's own bounds by one column and one row, and the save grows with
  // them to 16 columns by 6 rows, 385 bytes.
  EXPECT_EQ(win.right, 21);
  EXPECT_EQ(win.bottom, 10);
  EXPECT_EQ(pc98::machine().heap_in_use(), static_cast<size_t>((21 - 10 + 5) * 6 * 4 + 1));
  // Index of a 1-based cell in a snapshot, which is stored row by row: (21, 6) is 5 * 80 + 20 =
  // 420.
  const auto i = [](int x, int y) { return static_cast<size_t>((y - 1) * 80 + x - 1); };
  for (int y = 6; y <= 10; ++y) {
    EXPECT_EQ(at(21, y), 0x21) << y;
    EXPECT_EQ(ch(21, y), before.chars[i(21, y)]) << y;
  }
  for (int x = 11; x <= 21; ++x) EXPECT_EQ(at(x, 10), 0x21) << x;
  // The shadow is shifted by one cell down and right, so the cell beside the top row and the one
  // below the left column keep their attributes.
  EXPECT_EQ(at(21, 5), before.attrs[i(21, 5)]);
  EXPECT_EQ(at(10, 10), before.attrs[i(10, 10)]);
  window_close(&win);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
}

TEST_F(ConsoleTest, WindowOpenFailsUnderTheHeapLimit) {
  busy_screen();
  const auto before = ScreenSnapshot::take();
  const TextRegion region_before = current_region;
  // The window needs 15 * 5 * 4 + 1 = 301 bytes and gets 300. A failed open must leave the screen
  // and the current colour alone, and the same Window can be opened again once there is room.
  pc98::machine().set_heap_limit((20 - 10 + 5) * 5 * 4);  // one byte short
  Window win;
  EXPECT_EQ(window_open(&win, 10, 5, 20, 9, 0, 0x27, 0x22), -1);
  EXPECT_EQ(win.save, nullptr);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
  EXPECT_EQ(current_region.attribute, region_before.attribute);
  pc98::machine().set_heap_limit((20 - 10 + 5) * 5 * 4 + 1);
  EXPECT_EQ(window_open(&win, 10, 5, 20, 9, 0, 0x27, 0x22), 0);
  window_close(&win);
}

TEST_F(ConsoleTest, TooSmallWindowSavesButDrawsNothing) {
  busy_screen();
  const auto before = ScreenSnapshot::take();
  Window win;
  // Columns 10 and 11 leave no interior between the frame's sides. The open still succeeds, and
  // not even the half character at column 9 is blanked.
  ASSERT_EQ(window_open(&win, 10, 5, 11, 9, 0, 0x27, 0x22), 0);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
  window_close(&win);
  EXPECT_TRUE(ScreenSnapshot::take() == before);
}

TEST_F(ConsoleTest, WindowOutputWrapsScrollsAndKeepsItsState) {
  text_set_color(0x07);
  text_locate(3, 3);
  Window win;
  ASSERT_EQ(window_open(&win, 10, 5, 17, 8, 0, 0x27, 0x22), 0);  // interior 11-16, rows 6-7
  const TextRegion outside = current_region;
  window_puts_at(&win, 1, 1, "abcdefgh");
  EXPECT_EQ(ch(11, 6), 'a');
  EXPECT_EQ(ch(16, 6), 'f');
  EXPECT_EQ(ch(11, 7), 'g');
  EXPECT_EQ(at(11, 7), 0xE5);
  EXPECT_EQ(current_region.left, outside.left);
  EXPECT_EQ(current_region.bottom, outside.bottom);
  // The interior is six columns wide. "gh1234" fills its second row, so the "5" scrolls that row
  // up and starts a new one; the return value counts the characters printed.
  EXPECT_EQ(window_printf(&win, "%d", 12345), 5);  // carries on after "gh"
  EXPECT_EQ(ch(16, 6), '4');
  EXPECT_EQ(ch(11, 6), 'g');  // the interior scrolled
  EXPECT_EQ(ch(11, 7), '5');
  EXPECT_EQ(ch(10, 6), 0x96);  // the frame stays
  EXPECT_EQ(ch(17, 7), 0x96);
  // Positions are column, then row, counted from 1 inside the frame: (2, 2) is screen cell (12,
  // 7). The colour given here becomes the window's own and holds for later output.
  window_puts_color_at(&win, 2, 2, 0x26, "Y");
  EXPECT_EQ(at(12, 7), 0xC5);
  EXPECT_EQ(window_printf_at(&win, 1, 1, "Q%s", "r"), 2);
  EXPECT_EQ(at(11, 6), 0xC5);  // the colour stayed the window's
  EXPECT_EQ(window_printf_color_at(&win, 3, 1, 0x05, "Z"), 1);
  EXPECT_EQ(at(13, 6), 0xA1);
  EXPECT_EQ(win.region.attribute, 0xA1);
  window_set_color(&win, 0x27);
  EXPECT_EQ(win.region.attribute, 0xE5);
  // Colour changes made through the window stay in its region; the current region gets its own
  // colour back.
  EXPECT_EQ(current_region.attribute, outside.attribute);
  window_close(&win);
}

TEST_F(ConsoleTest, CurrentColourAfterOpeningIsTheFramesLast) {
  struct Case { int right, flags; uint16_t want; };
  const Case cases[] = {
      {20, 0, 0x45},                                 // the ruled lines are drawn in the frame colour
      {20, kWindowRounded, 0x45},
      {20, kWindowBand, 0xE5},                       // the interior is painted last
      {20, kWindowNoFrame, 0xE5},
      {20, kWindowNoFrame | kWindowShadow, 0xE5},
      {20, kWindowBand | kWindowShadow, 0xE5},
      {11, 0, 0xA1},                                 // too small: nothing drawn, colour untouched
  };
  for (const auto& c : cases) {
    // Gives a known starting attribute, 0xA1, which shows whether opening changed the current
    // colour.
    text_set_color(0x05);
    Window win;
    ASSERT_EQ(window_open(&win, 10, 5, c.right, 9, c.flags, 0x27, 0x22, 0x01), 0);
    EXPECT_EQ(current_region.attribute, c.want) << c.flags;
    EXPECT_EQ(win.region.attribute, 0xE5) << c.flags;
    window_close(&win);
  }
}

TEST_F(ConsoleTest, DialogWindowSaysWhenMemoryIsShort) {
  busy_screen();
  // The window would need (50 - 30 + 5) * 5 * 4 + 1 = 501 bytes, so the open fails and the message
  // comes up, waiting for the space fed below.
  pc98::machine().set_heap_limit(16);
  KeyFeeder feeder({kKeySpace});
  pc98::machine().set_frontend(&feeder);
  Window win;
  EXPECT_FALSE(dialog_window_open(&win, 30, 8, 50, 12, kWindowBand, 0x27, 0x22));
  // The feeder is a local object, so it is unhooked before any ASSERT can leave the test early.
  pc98::machine().set_frontend(nullptr);
  EXPECT_EQ(win.save, nullptr);
  ASSERT_EQ(feeder.shown.size(), 1u);
  const auto& shown = feeder.shown[0];
  const auto i = [](int x, int y) { return static_cast<size_t>((y - 1) * 80 + x - 1); };
  // "メモリ" and "何か" in yellow while the key is awaited.
  EXPECT_EQ(shown.chars[i(47, 12)], left_half(sjis_to_jis(0x8381)));
  EXPECT_EQ(shown.attrs[i(47, 12)], 0xC1);
  EXPECT_EQ(shown.chars[i(47, 14)], left_half(sjis_to_jis(0x89BD)));
  EXPECT_EQ(shown.chars[i(46, 4)], 0x0020);
  EXPECT_EQ(shown.chars[i(73, 22)], 0x0020);
  // Once the key is taken, the message area, columns 46 to 73 and rows 4 to 22, is left blank and
  // not restored; the columns on either side keep their content.
  for (int y = 4; y <= 22; ++y)
    for (int x = 46; x <= 73; ++x) ASSERT_EQ(ch(x, y), 0x0020);
  EXPECT_NE(ch(45, 12), 0x0020);
  EXPECT_NE(ch(74, 12), 0x0020);
  EXPECT_EQ(current_region.attribute, 0xE1);
  EXPECT_FALSE(pc98::machine().key_waiting());
}

TEST_F(ConsoleTest, DialogWindowOpensWhenThereIsMemory) {
  Window win;
  // True means the window is open and its save is held, so the caller has to close it.
  EXPECT_TRUE(dialog_window_open(&win, 30, 8, 50, 12, kWindowBand, 0x27, 0x22));
  EXPECT_NE(win.save, nullptr);
  window_close(&win);
}

TEST_F(ConsoleTest, FarSwitchKeepsWindowsWorking) {
  window_use_far(0);
  window_use_far(1);
  Window win;
  // Opened with the setting from the last call, 1, in force.
  ASSERT_EQ(window_open(&win, 5, 5, 15, 10, 0, 0x27, 0x22), 0);
  window_close(&win);
  EXPECT_EQ(pc98::machine().heap_in_use(), 0u);
}

}  // namespace

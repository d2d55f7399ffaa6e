/*
 * Drives a menu in a window with scripted keys over a filled screen. The feeder keeps a snapshot
 * at each wait for a key, so its last one shows the final choice just before RETURN, with the
 * window still open. The screen is compared with its earlier state only after the window is
 * closed.
 */
#include <string>

#include "console/keyboard.h"
#include "console/menu.h"
#include "console/window.h"
#include "console_fixture.h"

namespace {

// A full screen of mixed text, a band-window menu over it, cursor keys and
// RETURN: the choice comes back and so does every cell under the window.
TEST_F(ConsoleTest, BandWindowMenuOverAFullScreen) {
  fkey_line(0);
  text_clear();
  const char* colours[] = {"\x07", "\x05", "\x06", "\x04"};
  for (int y = 1; y <= 25; ++y) {
    text_set_color(colours[y % 4][0]);
    text_locate(1, y);
    std::string line;
    // The three-byte piece shifts what follows by one column, so double-width characters begin in
    // odd and even columns alike. Pieces stop at 78 to 80 bytes, and resize pads with NULs, which
    // end the string for text_puts.
    for (int i = 0; line.size() < 78; ++i) line += (i + y) % 3 ? SJ_KAN : (i % 2 ? "ab" : SJ_A "x");
    line.resize(y == 25 ? 79 : 80);  // the last row ends before the scroll
    text_puts(line.c_str());
  }
  text_set_color(0x07);
  const auto before = ScreenSnapshot::take();

  KeyFeeder feeder({kKeyDown, kKeyDown, kKeyDown, kKeyUp, 'x', kKeyDown, kKeyReturn});
  pc98::machine().set_frontend(&feeder);
  Window win;
  ASSERT_TRUE(dialog_window_open(&win, 29, 8, 52, 16, kWindowBand, 0x27, 0x22));
  text_set_color(0x27);
  const char* items[] = {"  view", "  export", "  shuffle", "  " SJ_KAN SJ_SPACE SJ_A};
  for (int i = 0; i < 4; ++i) window_puts_at(&win, 1, 2 * i + 1, items[i]);
  int16_t selection = 1;
  menu_select(&selection, 4, 30, 51, 9, 2, 0x27, 0x26);
  window_close(&win);
  text_set_color(0x07);
  pc98::machine().set_frontend(nullptr);

  // 1 -> 2 -> 3 -> 4 -> 3 -> 3 -> 4
  EXPECT_EQ(selection, 4);
  ASSERT_EQ(feeder.shown.size(), 7u);
  const auto& last = feeder.shown.back();
  const auto i = [](int x, int y) { return static_cast<size_t>((y - 1) * 80 + x - 1); };
  // Item 4 stands on row 9 + 3 * 2 = 15.
  EXPECT_EQ(last.attrs[i(30, 15)], 0xC5);
  EXPECT_EQ(last.attrs[i(51, 15)], 0xC5);
  EXPECT_EQ(last.attrs[i(30, 9)], 0xE5);
  EXPECT_EQ(last.attrs[i(29, 15)], 0x45);  // the band
  EXPECT_EQ(last.chars[i(32, 15)], left_half(0x3441));
  for (size_t c = 0; c < before.chars.size(); ++c) {
    ASSERT_EQ(pc98::machine().text.chars[c], before.chars[c]) << c;
    ASSERT_EQ(pc98::machine().text.attrs[c], before.attrs[c]) << c;
  }
  EXPECT_EQ(current_region.attribute, 0xE1);
  EXPECT_EQ(pc98::machine().heap_in_use(), 0u);
}

}  // namespace

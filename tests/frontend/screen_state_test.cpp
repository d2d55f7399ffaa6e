/*
 * Checks how a saved copy of the screen tells whether the machine's picture has changed, and when
 * blinking needs a redraw. The tests share one global machine, which the fixture resets before
 * each of them. A state matches nothing until it is taken, then matches until something visible
 * changes, and forgetting it ends the match again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frontend/screen_state.h"
#include "render/compositor.h"

namespace {

class ScreenStateTest : public ::testing::Test {
 protected:
  void SetUp() override { pc98::reset_machine(); }
  pc98::Machine& m() { return pc98::machine(); }
};

TEST_F(ScreenStateTest, EveryVisiblePieceOfStateCountsAsAChange) {
  // Text index 1999 is the last of 80 x 25 cells and dot (639, 399) the last of 640 x 400, so a
  // comparison that stops short fails here.
  const std::function<void(pc98::Machine&)> changes[] = {
      [](pc98::Machine& m) { m.text.chars[1999] = 'A'; },
      [](pc98::Machine& m) { m.text.attrs[0] ^= pc98::kAttrReverse; },
      [](pc98::Machine& m) { m.graphics.set_dot(639, 399, 5); },
      [](pc98::Machine& m) { m.graphics.palette[15] = 0x123; },
      [](pc98::Machine& m) { m.graphics.analog_mode = !m.graphics.analog_mode; },
      [](pc98::Machine& m) { m.crt_set_cursor(162); },
      [](pc98::Machine& m) { m.crt_cursor_hide(); },
      [](pc98::Machine& m) { m.crt_cursor_blink(1); },
      [](pc98::Machine& m) { m.crt_set_mode(1); },
      [](pc98::Machine& m) { m.crt_set_display_start(80); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    // SetUp runs once for the whole test, so without this the hidden cursor of entry 6 would carry
    // over into later entries.
    pc98::reset_machine();
    frontend::ScreenState s;
    EXPECT_FALSE(s.same_as(m())) << "nothing taken yet";
    s.take(m());
    EXPECT_TRUE(s.same_as(m()));
    changes[i](m());
    EXPECT_FALSE(s.same_as(m())) << "change " << i;
    s.take(m());
    EXPECT_TRUE(s.same_as(m()));
    s.forget();
    EXPECT_FALSE(s.same_as(m()));
  }
}

TEST_F(ScreenStateTest, KeysAndWorkBytesAreNoChangeOfThePicture) {
  frontend::ScreenState s;
  s.take(m());
  m().key_push('a');
  m().work.con_cursor_row = 5;
  EXPECT_TRUE(s.same_as(m()));
}

TEST_F(ScreenStateTest, BlinkMattersForShownBlinkingCellsAndTheBlinkingCursor) {
  // A shown cursor blinks by itself and would hide what the cells contribute.
  m().crt_cursor_hide();
  EXPECT_FALSE(frontend::screen_blinks(m()));
  m().text.attrs[100] = 0xE1 | pc98::kAttrBlink;
  EXPECT_TRUE(frontend::screen_blinks(m()));
  m().text.attrs[100] = 0xE0 | pc98::kAttrBlink;  // not shown
  EXPECT_FALSE(frontend::screen_blinks(m()));
  // Row 25 is off the screen in the 20-line mode.
  m().text.attrs[24 * 80] = 0xE1 | pc98::kAttrBlink;
  EXPECT_TRUE(frontend::screen_blinks(m()));
  // The blinking attribute stays at index 1920, so only the smaller row count changes the answer.
  m().crt_set_mode(1);
  EXPECT_FALSE(frontend::screen_blinks(m()));
  m().crt_cursor_show();
  EXPECT_TRUE(frontend::screen_blinks(m()));
  m().crt_cursor_blink(1);  // steady
  EXPECT_FALSE(frontend::screen_blinks(m()));
}

TEST_F(ScreenStateTest, NextBlinkTurnIsTheFirstMillisecondOfTheOtherPhase) {
  for (uint64_t now : {0ull, 1ull, 499ull, 12345ull, 86400000ull}) {
    uint64_t turn = frontend::next_blink_turn(now);
    ASSERT_GT(turn, now);
    bool phase = render::blink_phase(now);
    EXPECT_NE(render::blink_phase(turn), phase) << now;
    // Takes about 64 samples; the minimum step of 1 keeps the loop moving when the gap is under 64
    // and the division gives 0.
    for (uint64_t t = now; t < turn; t += std::max<uint64_t>(1, (turn - now) / 64))
      EXPECT_EQ(render::blink_phase(t), phase) << now << " " << t;
    // The sampling can step over the last millisecond, so it is checked separately.
    EXPECT_EQ(render::blink_phase(turn - 1), phase) << now;
  }
}

}  // namespace

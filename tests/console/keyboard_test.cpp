/*
 * Checks how key codes pushed into the shared machine come back through read_key, key_poll and
 * key_wait, and how the help key is taken out of that stream. The tests that push keys reset the
 * machine first. Those that install a front end detach it at the end, because it is a local object
 * the machine would otherwise still point to.
 */
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "console/screen_keys.h"
#include "platform/machine.h"

namespace {

// Logs the timeout and pushes no key, so a key_wait on an empty queue gives 0.
class IdleFrontEnd : public pc98::FrontEnd {
 public:
  void wait_input(int timeout_ms) override { waits.push_back(timeout_ms); }
  std::vector<int> waits;
};

TEST(Keyboard, KeysComeInTheOrderTyped) {
  pc98::reset_machine();
  for (uint8_t k : {0x0A, 0x75, 0x64, 0x0D}) pc98::machine().key_push(k);
  EXPECT_EQ(read_key(), 0x0A);
  EXPECT_EQ(key_poll(), 0x75);
  EXPECT_EQ(read_key(), kKeyRollDown);
  EXPECT_EQ(read_key(), kKeyReturn);
  EXPECT_EQ(key_poll(), 0);
}

TEST(Keyboard, WaitGivesTheFrontEndTheTimeout) {
  pc98::reset_machine();
  IdleFrontEnd fe;
  pc98::machine().set_frontend(&fe);
  EXPECT_EQ(key_wait(50), 0);
  ASSERT_EQ(fe.waits.size(), 1u);
  EXPECT_EQ(fe.waits[0], 50);
  pc98::machine().key_push(0x1B);
  EXPECT_EQ(key_wait(50), kKeyEsc);
  // A key already queued is returned without another call to wait_input.
  EXPECT_EQ(fe.waits.size(), 1u);
  pc98::machine().set_frontend(nullptr);
}

// Someone who reads the help window for 100 ms and then presses a key.
class ReadingFrontEnd : public pc98::FrontEnd {
 public:
  // A negative timeout is the help window's wait without limit: 100 ms pass and 'x' closes the
  // window. A timed wait gets no key.
  void wait_input(int timeout_ms) override {
    waits.push_back(timeout_ms);
    if (timeout_ms >= 0) return;
    pc98::machine().advance_clock(100);
    pc98::machine().key_push('x');
  }
  std::vector<int> waits;
};

TEST(Keyboard, F1IsNoKeyOfTheScreenAndTheWaitsGoOnAfterIt) {
  pc98::reset_machine();
  auto& m = pc98::machine();
  m.use_virtual_clock({});
  ReadingFrontEnd fe;
  m.set_frontend(&fe);
  const ScreenKeys keys(kAnyKeyKeys);

  m.key_push(kKeyHelp);
  // After the window's -1 wait, 300 - 100 = 200 ms remain.
  EXPECT_EQ(key_wait(300), 0);
  EXPECT_EQ(fe.waits, (std::vector<int>{-1, 200}));  // the time that was left
  fe.waits.clear();
  m.key_push(kKeyHelp);
  EXPECT_EQ(key_wait(50), 0);
  EXPECT_EQ(fe.waits, (std::vector<int>{-1}));  // none left

  for (uint16_t k : {uint16_t{kKeyHelp}, uint16_t{'a'}, uint16_t{'b'}}) m.key_push(k);
  EXPECT_EQ(key_poll(), 0);  // 'a' closed the window
  EXPECT_EQ(read_key(), 'b');
  m.key_push(kKeyHelp);
  m.key_push('c');
  m.key_push('d');
  // 'c' is used up closing the window.
  EXPECT_EQ(read_key(), 'd');
  m.set_frontend(nullptr);
}

TEST(Keyboard, F1WithoutKeysToShowIsDropped) {
  pc98::reset_machine();
  auto& m = pc98::machine();
  // No ScreenKeys is set up here, so help must leave this text as it is.
  const auto text = m.text;
  m.key_push(kKeyHelp);
  m.key_push('a');
  EXPECT_EQ(read_key(), 'a');
  EXPECT_EQ(m.text.chars, text.chars);
}

TEST(Keyboard, DefinedKeyTexts) {
  EXPECT_STREQ(defined_key_text(0x30), "");
  define_key(0x15, "u");
  define_key(0x16, "d");
  EXPECT_STREQ(defined_key_text(0x15), "u");
  EXPECT_STREQ(defined_key_text(0x16), "d");
  define_key(0x16, "dd");
  EXPECT_STREQ(defined_key_text(0x16), "dd");
}

}  // namespace

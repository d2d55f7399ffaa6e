/*
 * Feeds scripts to the machine's keyboard with the time passed in by hand, so waits are tested
 * without sleeping. A feed returns true when it has typed a key, which is then read back from the
 * machine, and wake_at tells when the script next has something to do.
 */
#include <gtest/gtest.h>

#include "frontend/live_script.h"

namespace {

frontend::ScriptItem key(uint8_t code) {
  frontend::ScriptItem item;
  item.kind = frontend::ScriptItem::Key;
  item.key = code;
  return item;
}

frontend::ScriptItem wait(uint64_t ms) {
  frontend::ScriptItem item;
  item.kind = frontend::ScriptItem::Wait;
  item.wait_ms = ms;
  return item;
}

class LiveScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { pc98::reset_machine(); }
  pc98::Machine& m() { return pc98::machine(); }
};

TEST_F(LiveScriptTest, OneKeyPerWaitInOrder) {
  frontend::LiveScript s(frontend::KeyScript{key('a'), key(0x0D)});
  EXPECT_TRUE(s.feed(m(), 0));
  EXPECT_TRUE(s.feed(m(), 0));
  EXPECT_FALSE(s.feed(m(), 0));
  EXPECT_FALSE(s.active());
  EXPECT_EQ(m().key_poll(), 'a');
  EXPECT_EQ(m().key_poll(), 0x0D);
  // A finished script gives the largest time, so it never asks to be woken.
  EXPECT_EQ(s.wake_at(), UINT64_MAX);
}

TEST_F(LiveScriptTest, AWaitHoldsTheNextKeyForRealTime) {
  frontend::LiveScript s(frontend::KeyScript{wait(1500), key('u')});
  // The wait starts at the first feed: 1000 + 1500 = 2500, so 2499 is still one too early.
  EXPECT_FALSE(s.feed(m(), 1000));
  EXPECT_EQ(s.wake_at(), 2500u);
  EXPECT_FALSE(s.feed(m(), 2499));
  EXPECT_FALSE(m().key_waiting());
  EXPECT_TRUE(s.feed(m(), 2500));
  EXPECT_EQ(m().key_poll(), 'u');
}

TEST_F(LiveScriptTest, CheckpointsRunOnTheWayToTheNextKey) {
  int runs = 0;
  frontend::ScriptItem cp;
  cp.kind = frontend::ScriptItem::Checkpoint;
  cp.check = [&] { ++runs; };
  frontend::LiveScript s(frontend::KeyScript{cp, key('x')});
  EXPECT_EQ(s.wake_at(), 0u);
  EXPECT_TRUE(s.feed(m(), 0));
  EXPECT_EQ(runs, 1);
}

TEST_F(LiveScriptTest, ThePersonTakingOverDropsTheRest) {
  frontend::LiveScript s(frontend::KeyScript{wait(100000), key('x')});
  EXPECT_FALSE(s.feed(m(), 0));
  s.abandon();
  EXPECT_FALSE(s.active());
  // 200000 lies past the wait of 100000, so only the abandoning keeps 'x' back.
  EXPECT_FALSE(s.feed(m(), 200000));
  EXPECT_FALSE(m().key_waiting());
}

}  // namespace

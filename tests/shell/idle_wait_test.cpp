// An idle selector waits in timed key waits: it neither polls nor spins.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/headless/headless_frontend.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "shell/program_main.h"
#include "support/temp_dir.h"

namespace {

// Counts each call before handing it to the base class, so the run under test behaves as it would
// uncounted.
class CountingFrontEnd : public frontend::HeadlessFrontEnd {
 public:
  using HeadlessFrontEnd::HeadlessFrontEnd;
  void wait_input(int timeout_ms) override {
    ++waits;
    HeadlessFrontEnd::wait_input(timeout_ms);
  }
  void poll_input() override {
    ++polls;
    HeadlessFrontEnd::poll_input();
  }
  int waits = 0;
  int polls = 0;
};

TEST(IdleSelector, TenIdleMinutesAreAFewHundredTimedWaits) {
  TempDir dir;
  pc98::reset_machine();
  auto& m = pc98::machine();
  dos::drives_init(std::filesystem::absolute(dir.path()).string());
  m.use_virtual_clock({});
  frontend::KeyScript script;
  ASSERT_TRUE(frontend::parse_key_script("{wait:600}", script, nullptr));
  CountingFrontEnd fe(std::move(script));
  m.set_frontend(&fe);
  // The script holds one 600-second wait, and the run ends by throwing; catching that here lets
  // the checks below read the counters.
  EXPECT_THROW(program_main(), pc98::PowerOff);
  // The machine outlives this local front end, so the pointer is cleared before the object goes.
  m.set_frontend(nullptr);
  EXPECT_EQ(fe.polls, 0);
  // One wait per idle picture of about 0.3 s.
  EXPECT_GE(fe.waits, 1500);
  // Over 600,000 ms, 2100 waits average about 286 ms and 1500 average 400 ms; a spinning loop
  // would overshoot.
  EXPECT_LE(fe.waits, 2100);
  EXPECT_GE(m.monotonic_ms(), 600000u);
}

}  // namespace

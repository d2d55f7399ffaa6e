/*
 * Checks the key-script notation and how a headless front end plays a parsed script. The parser
 * tests compare the items, put into a short text form, with expected bytes and waits, or expect a
 * refusal with a message. The front-end tests reset the machine, put it on a virtual clock and
 * attach a front end holding the script, whose items the machine's keyboard calls then draw out.
 */
#include "frontend/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/headless/headless_frontend.h"
#include "platform/machine.h"

namespace {

// Keys as bytes, waits as "W<ms>".
std::string describe(const frontend::KeyScript& script) {
  std::string out;
  for (const auto& item : script) {
    if (!out.empty()) out += ' ';
    if (item.kind == frontend::ScriptItem::Wait) {
      out += "W" + std::to_string(item.wait_ms);
    } else {
      char hex[8];
      // The 2 in %02X is a minimum, not a limit: 0x0B gives "0B" and 0x100 gives "100", so codes
      // above a byte stay distinct.
      std::snprintf(hex, sizeof hex, "%02X", item.key);
      out += hex;
    }
  }
  return out;
}

TEST(KeyScript, ParsesTheNotation) {
  const struct {
    const char* text;
    const char* items;
  } cases[] = {
      {"", ""},
      {"aQ", "61 51"},
      {"{up}{down}{left}{right}", "0B 0A 08 0C"},
      {"{enter}{esc}{space}{bs}", "0D 1B 20 08"},
      {"{rollup}{rolldown}", "75 64"},
      {"{f1}x", "100 78"},  // above the byte codes
      {"{{x", "7B 78"},
      {"}", "7D"},
      {"{wait:1.5}{wait:0}", "W1500 W0"},
      {"ｱ俳", "B1 94 6F"},  // typed as Shift-JIS bytes
  };
  for (const auto& c : cases) {
    frontend::KeyScript script;
    std::string error;
    ASSERT_TRUE(frontend::parse_key_script(c.text, script, &error)) << c.text << ": " << error;
    EXPECT_EQ(describe(script), c.items) << c.text;
  }
}

TEST(KeyScript, RejectsWhatItCannotType) {
  for (const char* bad : {"{up", "{pgdn}", "{wait:}", "{wait:x}", "{wait:-1}", "😀"}) {
    frontend::KeyScript script;
    std::string error;
    EXPECT_FALSE(frontend::parse_key_script(bad, script, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(HeadlessFrontEnd, CheckpointsRunAtTheNextKeyboardCallAndTheEndIsReported) {
  pc98::reset_machine();
  auto& m = pc98::machine();
  m.use_virtual_clock({});
  frontend::KeyScript script;
  ASSERT_TRUE(frontend::parse_key_script("a", script, nullptr));
  std::vector<std::string> seen;
  frontend::ScriptItem check;
  check.kind = frontend::ScriptItem::Checkpoint;
  check.check = [&] { seen.push_back("check"); };
  script.push_back(check);
  frontend::HeadlessFrontEnd fe(std::move(script));
  fe.on_script_end([&] { seen.push_back("end"); });
  m.set_frontend(&fe);
  // Taking the key does not go on to the checkpoint behind it; the next call runs that, reports
  // the end and throws.
  EXPECT_EQ(m.read_key(), 'a');
  EXPECT_TRUE(seen.empty());
  EXPECT_THROW(m.key_poll(), pc98::PowerOff);
  EXPECT_EQ(seen, (std::vector<std::string>{"check", "end"}));
  // The front end is a local, so the machine must let go of it before the test returns.
  m.set_frontend(nullptr);
}

TEST(HeadlessFrontEnd, PollsMoveThroughWaits) {
  pc98::reset_machine();
  auto& m = pc98::machine();
  m.use_virtual_clock({});
  frontend::KeyScript script;
  ASSERT_TRUE(frontend::parse_key_script("{wait:0.005}z", script, nullptr));
  frontend::HeadlessFrontEnd fe(std::move(script));
  m.set_frontend(&fe);
  // Each empty poll moves the virtual clock by 1 ms: 0.005 s is 5 ms, so five polls give 0 and the
  // sixth gives 'z'.
  int polls = 0, key = 0;
  while ((key = m.key_poll()) == 0) ++polls;
  EXPECT_EQ(key, 'z');
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(m.monotonic_ms(), 5u);
  m.set_frontend(nullptr);
}

}  // namespace

#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "frontend/headless/headless_frontend.h"

namespace {

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { pc98::reset_machine(); }
  pc98::Machine& m() { return pc98::machine(); }
};

TEST_F(MachineTest, KeysComeInTheOrderTyped) {
  for (uint8_t k : {uint8_t{0x0B}, uint8_t{'u'}, uint8_t{0x0D}}) m().key_push(k);
  EXPECT_EQ(m().key_poll(), 0x0B);
  EXPECT_EQ(m().read_key(), 'u');
  EXPECT_EQ(m().wait_key(100), 0x0D);
  EXPECT_EQ(m().key_poll(), 0);  // nothing waiting: at once, no key
  // With no front end nobody can type: a blocking read ends the run.
  EXPECT_THROW(m().read_key(), pc98::PowerOff);
}

TEST_F(MachineTest, TimedWaitsLetVirtualTimePassWithoutAKey) {
  frontend::KeyScript script;
  ASSERT_TRUE(frontend::parse_key_script("{wait:1}x", script, nullptr));
  frontend::HeadlessFrontEnd fe(std::move(script));
  m().set_frontend(&fe);
  m().use_virtual_clock({1991, 5, 12, 23, 59, 59, 50});
  EXPECT_EQ(m().wait_key(300), 0);
  EXPECT_EQ(m().monotonic_ms(), 300u);
  EXPECT_EQ(m().wait_key(300), 0);
  EXPECT_EQ(m().wait_key(300), 0);
  // The last 100 ms of the wait pass, then the key arrives within the wait.
  EXPECT_EQ(m().wait_key(300), 'x');
  EXPECT_EQ(m().monotonic_ms(), 1000u);
  pc98::DateTime t = m().now();  // past midnight
  EXPECT_EQ(t.day, 13);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.second, 0);
  EXPECT_EQ(t.hundredths, 50);
  m().set_frontend(nullptr);
}

TEST_F(MachineTest, ThePowerOffRequestEndsTheNextWait) {
  m().key_push('a');
  m().request_power_off();
  EXPECT_THROW(m().wait_key(10), pc98::PowerOff);
}

TEST_F(MachineTest, ThePowerOffRequestEndsEveryKindOfWaitEvenWithKeysTyped) {
  // Keys typed ahead of a closed window or a signal must not run on.
  const std::function<int()> waits[] = {[&] { return m().read_key(); },
                                        [&] { return m().key_poll(); },
                                        [&] { return m().wait_key(10); }};
  for (const auto& wait : waits) {
    pc98::reset_machine();
    m().key_push(0x0D);
    m().request_power_off();
    EXPECT_THROW(wait(), pc98::PowerOff);
  }
}

TEST_F(MachineTest, FunctionKeyLineSequencesAreInterpretedNotShown) {
  auto write = [&](const char* s) { m().console_error_write(s, std::strlen(s)); };
  write("\x1b[>1h");
  EXPECT_EQ(m().work.con_fkey_shown, 0);
  EXPECT_EQ(m().work.con_scroll_last, 24);
  write("\x1b[>");  // a sequence split over two writes
  write("1l");
  EXPECT_EQ(m().work.con_fkey_shown, 1);
  EXPECT_EQ(m().work.con_scroll_last, 23);
  write("\x1b[2J\x1b[>1h");  // an unknown sequence does nothing
  EXPECT_EQ(m().work.con_fkey_shown, 0);
  EXPECT_EQ(m().text.chars[0], 0x0020);
}

TEST_F(MachineTest, ConsoleOutputGoesIntoTextVramAtTheConsoleCursor) {
  m().work.con_cursor_row = 3;
  m().work.con_cursor_column = 78;
  // "A" then the two-byte character 亜 (0x88 0x9F), which does not fit in
  // column 80 and moves to the next row.
  m().console_output_write("A\x88\x9F\r\n", 5);
  EXPECT_EQ(m().text.chars[3 * 80 + 78], 'A');
  EXPECT_EQ(m().text.chars[3 * 80 + 79], 0x0020);
  EXPECT_EQ(m().text.chars[4 * 80 + 0], 0x2110);  // JIS 0x3021 left half
  EXPECT_EQ(m().text.chars[4 * 80 + 1], 0xA110);
  EXPECT_EQ(m().work.con_cursor_row, 5);
  EXPECT_EQ(m().work.con_cursor_column, 0);
  EXPECT_EQ(m().console_output(), "A\x88\x9F\r\n");
}

TEST_F(MachineTest, PalettePortsAndTheAnalogSwitch) {
  m().port_out(0x6A, 1);
  EXPECT_TRUE(m().graphics.analog_mode);
  m().port_out(0xA8, 10);
  m().port_out(0xAC, 0x3);  // red
  m().port_out(0xAA, 0xC);  // green
  m().port_out(0xAE, 0x5);  // blue
  EXPECT_EQ(m().graphics.palette[10], 0xC35);
  m().port_out(0x6A, 0);
  EXPECT_FALSE(m().graphics.analog_mode);
}

TEST_F(MachineTest, GraphicDotsCarryTheirColourBitsInThePlanes) {
  m().graphics.set_dot(9, 2, 0b1011);
  EXPECT_EQ(m().graphics.dot(9, 2), 11);
  EXPECT_EQ(m().graphics.planes[0][2 * 80 + 1], 0x40);  // blue
  EXPECT_EQ(m().graphics.planes[2][2 * 80 + 1], 0x00);  // green
  m().graphics.has_intensity_plane = false;              // an 8-colour machine
  m().graphics.set_dot(0, 0, 8);
  EXPECT_EQ(m().graphics.dot(0, 0), 0);
  EXPECT_EQ(m().graphics.dot(-1, 0), 0);
}

TEST_F(MachineTest, TheMemoryBudgetRefusesWhatItCannotGive) {
  m().set_heap_limit(100);
  void* a = m().heap_alloc(60);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m().heap_alloc(41), nullptr);
  void* b = m().heap_alloc(40);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(m().heap_in_use(), 100u);
  m().heap_free(a);
  m().heap_free(a);  // a second free of the same block changes nothing
  EXPECT_EQ(m().heap_in_use(), 40u);
  EXPECT_EQ(m().heap_alloc(SIZE_MAX), nullptr);
  m().heap_free(b);
}

}  // namespace

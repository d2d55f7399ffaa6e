// A fresh machine with the text screen set up, and cell helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/text_screen.h"
#include "platform/machine.h"

// Shift-JIS bytes used by the tests.
#define SJ_A "\x82\xA0"      // あ, JIS 0x2422
#define SJ_KAN "\x8A\xBF"    // 漢, JIS 0x3441
#define SJ_SPACE "\x81\x40"  // full-width space, JIS 0x2121

inline uint16_t left_half(uint16_t jis) { return static_cast<uint16_t>(((jis >> 8) - 0x20) | ((jis & 0xFF) << 8)); }
inline uint16_t right_half(uint16_t jis) {
  return static_cast<uint16_t>(((jis >> 8) - 0x20) | (((jis & 0xFF) + 0x80) << 8));
}

inline uint16_t ch(int x, int y) { return pc98::machine().text.char_at((y - 1) * 160 + (x - 1) * 2); }
inline uint16_t at(int x, int y) { return pc98::machine().text.attr_at((y - 1) * 160 + (x - 1) * 2); }
inline void set_cell(int x, int y, uint16_t c, uint16_t a = 0xE1) {
  pc98::machine().text.char_at((y - 1) * 160 + (x - 1) * 2) = c;
  pc98::machine().text.attr_at((y - 1) * 160 + (x - 1) * 2) = a;
}

// The screen cursor as DOS sees it: 1-based column and row.
inline int cursor_x() { return pc98::machine().work.con_cursor_column + 1; }
inline int cursor_y() { return pc98::machine().work.con_cursor_row + 1; }

struct ScreenSnapshot {
  std::vector<uint16_t> chars, attrs;
  static ScreenSnapshot take() {
    const auto& t = pc98::machine().text;
    return {{t.chars.begin(), t.chars.end()}, {t.attrs.begin(), t.attrs.end()}};
  }
  bool operator==(const ScreenSnapshot&) const = default;
};

// Every cell gets a distinct character and attribute.
inline void fill_pattern() {
  auto& t = pc98::machine().text;
  for (int i = 0; i < pc98::kTextCells; ++i) {
    t.chars[static_cast<size_t>(i)] = static_cast<uint16_t>(0x21 + i % 90);
    t.attrs[static_cast<size_t>(i)] = static_cast<uint16_t>(0x01 | ((i % 7) << 5));
  }
}

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    text_init();
  }
};

// Hands the program one key per wait and looks at the screen just before,
// so tests see what was shown while a key was awaited.
class KeyFeeder : public pc98::FrontEnd {
 public:
  explicit KeyFeeder(std::vector<uint8_t> keys) : keys_(std::move(keys)) {}
  void wait_input(int) override {
    if (next_ >= keys_.size()) throw pc98::PowerOff{};
    shown.push_back(ScreenSnapshot::take());
    pc98::machine().key_push(keys_[next_++]);
  }
  std::vector<ScreenSnapshot> shown;

 private:
  std::vector<uint8_t> keys_;
  size_t next_ = 0;
};

// Every writer of text cells makes the same cells of the same bytes, and
// reading them back gives the bytes again (or the geta mark for a pair that
// held no character).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/text_blocks.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "console_fixture.h"
#include "platform/sjis_cells.h"

namespace {

struct Case {
  std::vector<std::string> parts;  // written by separate calls
  std::vector<uint16_t> cells;     // row 1 from column 1
  std::string read_back;
};

std::vector<uint16_t> pair(uint16_t jis) {
  const pc98::CellPair p = pc98::jis_cells(jis);
  return {p.left, p.right};
}

std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<uint16_t> kGeta = pair(pc98::kGetaMarkJis);

std::vector<Case> cases() {
  return {
      {{"\x82\xA0"}, pair(0x2422), "\x82\xA0"},                         // あ
      {{"a\xB1"}, {'a', 0xB1}, "a\xB1"},                                // a and half-width ｱ
      {{"\xEB\xD2"}, pair(0x7654), "\xEB\xD2"},                         // the vertical 「
      {{"\x81", "\x40"}, pair(0x2121), "\x81\x40"},                     // a lead byte waits for the next call
      {{"\x82\x0A" "b"}, kGeta + std::vector<uint16_t>{'b'}, "\x81\xAC" "b"},  // a line feed completes the pair
      {{"\x81 c"}, kGeta + std::vector<uint16_t>{'c'}, "\x81\xAC" "c"},
      {{"\x88\x7F"}, kGeta, "\x81\xAC"},
      {{"\x88\xFF"}, kGeta, "\x81\xAC"},
      {{"\x81\x1F"}, kGeta, "\x81\xAC"},
  };
}

// The three writers, each writing from column 1 of row 1.
const std::vector<std::pair<const char*, std::function<void(const std::string&)>>>& writers() {
  static const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> w = {
      {"text_puts", [](const std::string& s) { text_puts(s.c_str()); }},
      {"region_puts", [](const std::string& s) { region_puts(s.c_str()); }},
      {"console", [](const std::string& s) { pc98::machine().console_output_write(s.data(), s.size()); }},
  };
  return w;
}

TEST(CellWriters, OneCodecForEveryWriter) {
  for (const auto& [name, write] : writers()) {
    for (const Case& c : cases()) {
      pc98::reset_machine();
      text_screen_reset();
      text_init();
      text_locate(1, 1);
      region_locate(1, 1);
      for (const auto& part : c.parts) write(part);
      std::vector<uint16_t> got;
      for (size_t i = 0; i < c.cells.size(); ++i) got.push_back(ch(static_cast<int>(i) + 1, 1));
      EXPECT_EQ(got, c.cells) << name << " writing " << ::testing::PrintToString(c.parts);
      char back[16] = {};
      text_read(1, 1, static_cast<int>(c.cells.size()), back);
      EXPECT_EQ(std::string(back), c.read_back) << name << " writing " << ::testing::PrintToString(c.parts);
    }
  }
}

}  // namespace

// Cutting Shift-JIS text between characters, as the screen pairs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/sjis_cells.h"

namespace {

// A cut counts characters from the start of the text: every
// value of up to six bytes, of single bytes, lead bytes and bytes that are
// both lead and trail, is cut where a walk from the start would cut it.
TEST(SjisCut, EndsWhereAWalkFromTheStartEnds) {
  const char alphabet[] = {'a', '\x40', '\x81', '\x9F', '\xE0', '\xA0'};
  auto walk = [](std::string_view v, size_t limit) {
    size_t i = 0, n = std::min(v.size(), limit);
    while (i < n) {
      const unsigned char b = static_cast<unsigned char>(v[i]);
      size_t len = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
      if (i + len > n) break;
      i += len;
    }
    return i;
  };
  std::string value;
  for (int length = 0; length <= 6; ++length) {
    int combinations = 1;
    for (int k = 0; k < length; ++k) combinations *= 6;
    for (int c = 0; c < combinations; ++c) {
      value.clear();
      for (int k = 0, rest = c; k < length; ++k, rest /= 6) value += alphabet[rest % 6];
      for (size_t limit : {size_t{3}, size_t{8}})
        ASSERT_EQ(pc98::sjis_cut(value, limit), walk(value, limit)) << ::testing::PrintToString(value);
    }
  }
}

TEST(SjisCut, ATailBeginsBetweenCharactersAndAFieldIsCutToFit) {
  // 漢 (0x8A 0xBF), then "a", then 字 whose trail byte 0x9A is also a lead.
  const std::string text = "\x8A\xBF" "a" "\x8E\x9A";
  EXPECT_EQ(pc98::sjis_tail(text, 5), 0u);
  EXPECT_EQ(pc98::sjis_tail(text, 4), 2u);
  EXPECT_EQ(pc98::sjis_tail(text, 2), 3u);
  EXPECT_EQ(pc98::sjis_tail(text, 1), 5u);
  char field[5];
  pc98::sjis_fit(field, text);
  EXPECT_EQ(std::string(field), "\x8A\xBF" "a");
  char wide[9];
  pc98::sjis_fit(wide, text);
  EXPECT_EQ(std::string(wide), text);
}

}  // namespace

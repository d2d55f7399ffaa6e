/*
 * Converts between Shift-JIS and JIS in both directions, first on chosen codes and then over the
 * whole 94 by 94 code table. The second test goes round from either side, so a wrong or doubled
 * mapping shows up.
 */
#include <gtest/gtest.h>

#include "console/text_screen.h"

namespace {

// The gap 0xA0-0xDF holds no lead bytes; half-width katakana lie there as single bytes.
bool is_lead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }
bool is_trail(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

TEST(SjisJis, KnownCodes) {
  struct Case { uint16_t sjis, jis; };
  // 0x817E and 0x8180 map to neighbours, 0x215F and 0x2160, because 0x7F is no trail byte.
  const Case cases[] = {{0x8140, 0x2121}, {0x82A0, 0x2422}, {0x889F, 0x3021}, {0x8ABF, 0x3441},
                        {0x9FFC, 0x5E7E}, {0xE040, 0x5F21}, {0xEAA4, 0x7426}, {0x8180, 0x2160},
                        {0x817E, 0x215F}, {0x819F, 0x2221}, {0xEFFC, 0x7E7E}};
  for (const auto& c : cases) {
    EXPECT_EQ(sjis_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
    EXPECT_EQ(jis_to_sjis(c.jis), c.sjis) << std::hex << c.jis;
  }
}

TEST(SjisJis, RoundTripOverEveryValidCode) {
  int count = 0;
  for (int s1 = 0x81; s1 <= 0xEF; ++s1) {
    if (!is_lead(s1)) continue;
    for (int s2 = 0x40; s2 <= 0xFC; ++s2) {
      if (!is_trail(s2)) continue;
      const auto sjis = static_cast<uint16_t>(s1 << 8 | s2);
      const uint16_t jis = sjis_to_jis(sjis);
      ASSERT_GE(jis >> 8, 0x21);
      ASSERT_LE(jis >> 8, 0x7E);
      ASSERT_GE(jis & 0xFF, 0x21);
      ASSERT_LE(jis & 0xFF, 0x7E);
      ASSERT_EQ(jis_to_sjis(jis), sjis) << std::hex << sjis;
      ++count;
    }
  }
  // 31 + 16 = 47 lead bytes times 63 + 125 = 188 trail bytes give 8836, which is 94 * 94.
  EXPECT_EQ(count, 94 * 94);
  for (int j1 = 0x21; j1 <= 0x7E; ++j1)
    for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
      const auto jis = static_cast<uint16_t>(j1 << 8 | j2);
      ASSERT_EQ(sjis_to_jis(jis_to_sjis(jis)), jis) << std::hex << jis;
    }
}

}  // namespace

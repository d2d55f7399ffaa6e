/*
 * Checks the conversion between UTF-8 and code page 932, the Shift-JIS of DOS. Strict conversion
 * in either direction yields nothing on bad input, the lossy one puts a replacement character in
 * its place, and dos::sj converts literals once and hands out a lasting pointer. A parameterised
 * test runs each pair of strings both ways and names its cases after their bytes.
 */
#include "platform/dos/codepage.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sjis_cells.h"

namespace {

struct RoundTrip {
  const char* utf8;
  const char* sjis;
};

class CodepageRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CodepageRoundTrip, BothWays) {
  const RoundTrip& c = GetParam();
  EXPECT_EQ(dos::utf8_to_cp932(c.utf8), std::string(c.sjis));
  EXPECT_EQ(dos::cp932_to_utf8(c.sjis), std::string(c.utf8));
}

// Literals are split after some escapes because a hex escape takes in all hex digits that follow:
// "\x4E05" would be one escape, not 0x4E and "05".
INSTANTIATE_TEST_SUITE_P(
    Characters, CodepageRoundTrip,
    ::testing::Values(RoundTrip{"README.TXT", "README.TXT"},
                      RoundTrip{"\\~", "\\~"},                               // single bytes stay
                      RoundTrip{"俳句", "\x94\x6F\x8B\xE5"},
                      RoundTrip{"ソ表", "\x83\x5C\x95\x5C"},                 // 0x5C trail bytes
                      RoundTrip{"①Ⅰ", "\x87\x40\x87\x54"},                   // NEC row 13
                      RoundTrip{"ｱｲｳ", "\xB1\xB2\xB3"},                      // half-width kana
                      RoundTrip{"91年05月.$$$", "91\x94\x4E" "05\x8C\x8E.$$$"}),
    // Letters and digits as they are, every other character as its
    // Shift-JIS bytes in hex: "ソ表" is 835C_955C.
    [](const auto& info) {
      std::string name;
      bool in_word = false;
      for (const auto* p = reinterpret_cast<const unsigned char*>(info.param.sjis); *p;) {
        const unsigned char c = *p;
        // Tested at the start of a character only, so a trail byte such as 0x4E is not mistaken
        // for the letter N.
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
          if (!in_word && !name.empty()) name += '_';
          name += static_cast<char>(*p++);
          in_word = true;
          continue;
        }
        // A lead byte right before the terminator counts as a single byte, which keeps the loop
        // below from stepping over the end.
        const bool lead = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && p[1];
        if (!name.empty()) name += '_';
        for (int i = 0; i < (lead ? 2 : 1); ++i, ++p) {
          name += "0123456789ABCDEF"[*p >> 4];
          name += "0123456789ABCDEF"[*p & 15];
        }
        // Makes the next letter or digit start with an underscore: the case with the date becomes
        // 91_944E_05_8C8E_2E_24_24_24.
        in_word = false;
      }
      return name;
    });

TEST(Codepage, FailsOnCharactersWithoutCounterpart) {
  EXPECT_EQ(dos::utf8_to_cp932("\xC3\xBC"), std::nullopt);  // ü
  EXPECT_EQ(dos::utf8_to_cp932("a\xFFz"), std::nullopt);     // not UTF-8 at all
  EXPECT_EQ(dos::cp932_to_utf8("\x83"), std::nullopt);       // lead byte alone
  EXPECT_EQ(dos::cp932_to_utf8("a\x83 z"), std::nullopt);  // 0x20 is no trail byte
}

TEST(Codepage, LossyReplacesEachBadCharacter) {
  // One replacement for a whole character, whether it takes two bytes or four in UTF-8.
  EXPECT_EQ(dos::utf8_to_cp932_lossy("\xC3\xBC" "ber\xF0\x9F\x98\x80俳"), "_ber_\x94\x6F");
  // Bytes that start no sequence are replaced one by one.
  EXPECT_EQ(dos::utf8_to_cp932_lossy("a\xFF\xFEz", '#'), "a##z");
  EXPECT_EQ(dos::utf8_to_cp932_lossy("ab\xE4\xBF"), "ab_");  // cut-off sequence at the end
}

TEST(Codepage, CharLength) {
  std::string_view s = "a\x83\x5C\x83";
  EXPECT_EQ(pc98::sjis_char_length(s, 0), 1u);
  EXPECT_EQ(pc98::sjis_char_length(s, 1), 2u);
  EXPECT_EQ(pc98::sjis_char_length(s, 3), 1u);  // lead byte without trail byte
}

TEST(Sj, ConvertsOnceAndKeepsThePointer) {
  const char* a = dos::sj("抽出しますか？");
  EXPECT_STREQ(a, "\x92\x8A\x8F\x6F\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48");
  std::string same = "抽出しますか？";  // same content, other storage
  // Many further conversions must neither move nor overwrite the first result, as callers keep the
  // pointer.
  for (int i = 0; i < 2000; ++i) dos::sj(("text " + std::to_string(i)).c_str());
  // Looked up by content and not by address, so equal text in other storage gives the same
  // pointer.
  EXPECT_EQ(dos::sj(same.c_str()), a);
  EXPECT_STREQ(a, "\x92\x8A\x8F\x6F\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48");
}

TEST(SjDeathTest, AbortsOnALiteralOutsideShiftJis) {
  EXPECT_DEATH(dos::sj("\xC3\xBC" "ber"), "cannot be written in Shift-JIS");
}

}  // namespace

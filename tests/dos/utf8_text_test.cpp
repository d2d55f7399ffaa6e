/*
 * Tests, over tables of named byte strings, when a text counts as UTF-8 beyond ASCII and which
 * Shift-JIS bytes it converts to. Each table row becomes one parameterised test. Detection is
 * asked once of the whole text and once of a checker fed byte by byte; conversion feeds a fresh
 * converter three consecutive pieces, then finishes it, and compares all that was gathered in one
 * output string.
 */
#include "platform/dos/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct Detection {
  const char* name;
  std::string bytes;
  bool converted;
};

class Utf8Detection : public ::testing::TestWithParam<Detection> {};

// Fed whole and fed a byte at a time, the text gets the same answer.
TEST_P(Utf8Detection, WholeFileDecides) {
  const Detection& c = GetParam();
  EXPECT_EQ(dos::is_utf8_beyond_ascii(c.bytes), c.converted);
  dos::Utf8Check check;
  for (char b : c.bytes) check.feed(std::string_view(&b, 1));
  // Both halves count: PureAscii is valid but has nothing beyond ASCII, while Surrogate holds high
  // bytes but is not valid. The answer is taken only after the last byte, since a text may break
  // off inside a character, as E4 BF does.
  EXPECT_EQ(check.valid() && check.saw_non_ascii(), c.converted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Detection,
    ::testing::Values(
        Detection{"Japanese", "俳句 haiku\n", true},
        Detection{"EveryLength", "\xC2\xA9 \xE3\x81\x82 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", true},
        Detection{"ByteOrderMarkOnly", "\xEF\xBB\xBF", true},
        Detection{"Empty", "", false},
        Detection{"PureAscii", "SIGNAME:HAIKU\r\n\x1A", false},
        Detection{"ShiftJisKanji", "\x94\x6F\x8B\xE5\r\n", false},
        // Half-width kana pairs happen to be UTF-8; the kanji after them is not.
        Detection{"ShiftJisKanaThenKanji", "\xC3\xBD\xC4\r\n\x94\x6F", false},
        Detection{"ShiftJisKanaPairOnly", "\xC3\xBD\r\n", true},
        Detection{"Overlong", "\xC0\xAF", false},
        Detection{"OverlongThreeBytes", "\xE0\x80\xAF", false},
        Detection{"Surrogate", "\xED\xA0\x80", false},
        Detection{"AboveUnicode", "\xF4\x90\x80\x80", false},
        Detection{"NoSuchLead", "\xF5\x80\x80\x80", false},
        Detection{"StrayContinuation", "a\x80", false},
        Detection{"CutOffAtTheEnd", "\xE4\xBF", false},
        Detection{"LeadWithoutContinuation", "\xE4\xBFz", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct Conversion {
  const char* name;
  std::string utf8;
  std::string sjis;
};

class Utf8Conversion : public ::testing::TestWithParam<Conversion> {};

// Split at any point, even inside a character or the byte-order mark, the
// text converts as it does whole.
TEST_P(Utf8Conversion, InAnyPieces) {
  const Conversion& c = GetParam();
  // Cuts at 0 and at the end are included, so pieces may be empty. A text of 3 bytes is split in 4
  // + 3 + 2 + 1 = 10 ways.
  for (size_t cut = 0; cut <= c.utf8.size(); ++cut) {
    for (size_t cut2 = cut; cut2 <= c.utf8.size(); ++cut2) {
      dos::Utf8ToShiftJis convert;
      std::string out;
      const std::string_view text = c.utf8;
      convert.feed(text.substr(0, cut), out);
      convert.feed(text.substr(cut, cut2 - cut), out);
      convert.feed(text.substr(cut2), out);
      // Only this call can tell the converter that a started character gets no more bytes;
      // CutOffAtTheEndIsGeta needs it.
      convert.finish(out);
      EXPECT_EQ(out, c.sjis) << "cut at " << cut << " and " << cut2;
    }
  }
}

// 81 AC is the geta mark, one per character and not per byte: é has two bytes and 😀 four, yet each
// gives one. The s suffix on the last row keeps the NUL and the x after it.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Conversion,
    ::testing::Values(
        Conversion{"Kanji", "俳句\r\n", "\x94\x6F\x8B\xE5\r\n"},
        Conversion{"HalfWidthKana", "ﾊｲｸ", "\xCA\xB2\xB8"},
        Conversion{"NecRow13", "①㈱", "\x87\x40\x87\x8A"},
        // The forms other converters give these JIS characters.
        Conversion{"WaveDashAndFriends", "〜‖−", "\x81\x60\x81\x61\x81\x7C"},
        Conversion{"ByteOrderMarkDropped", "\xEF\xBB\xBF" "A俳", "A\x94\x6F"},
        Conversion{"ByteOrderMarkInsideIsGeta", "A\xEF\xBB\xBF", "A\x81\xAC"},
        Conversion{"NoCounterpartIsGeta", "é😀句", "\x81\xAC\x81\xAC\x8B\xE5"},
        Conversion{"CutOffAtTheEndIsGeta", "a\xE4\xBF", "a\x81\xAC"},
        Conversion{"ControlsStay", "\x1A\t\0x"s, "\x1A\t\0x"s}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

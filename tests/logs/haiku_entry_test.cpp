/*
 * Haiku lines are split into text and pen name, dates are turned into month names, and entries are
 * laid out as extraction lines, all in memory. Inputs are written in UTF-8 and pass through sjis()
 * before the call, and results come back through utf8(), so every offset and size counts Shift-JIS
 * bytes, two for a full-width character. The layout tests fill their entries with read_haiku_line,
 * so a change in the reader can show up there too.
 */
#include "logs/haiku_entry.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

struct HaikuCase {
  const char* name;
  const char* utf8_line;
  bool counts;
  const char* text;
  const char* pen;
};

class HaikuReader : public ::testing::TestWithParam<HaikuCase> {};

TEST_P(HaikuReader, SplitsTextAndPenName) {
  const HaikuCase& c = GetParam();
  HaikuEntry e;
  // The fields are checked whether or not the line counts: sixteen_bytes_skipped returns false and
  // still fills both text and pen name.
  EXPECT_EQ(read_haiku_line(sjis(c.utf8_line), e), c.counts);
  EXPECT_EQ(utf8(e.haiku_text), c.text);
  EXPECT_EQ(utf8(e.pen_name), c.pen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HaikuReader,
    ::testing::Values(
        HaikuCase{"plain", "　　　　　夏草や兵どもが夢の跡　　芭蕉\n", true, "夏草や兵どもが夢の跡", "芭蕉"},
        HaikuCase{"more_indent", "　　　　　　　夏草や兵どもが夢の跡　芭蕉\n", true,
                  "夏草や兵どもが夢の跡", "芭蕉"},
        HaikuCase{"sixteen_bytes_skipped", "　　　　　一二三四五六七八　作者\n", false, "一二三四五六七八",
                  "作者"},
        HaikuCase{"seventeen_bytes_count", "　　　　　一二三四五六七八a\n", true, "一二三四五六七八a", ""},
        HaikuCase{"cut_after_27",
                  "　　　　　一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十　作者\n", true,
                  "一二三四五六七八九十一二三四五六七八九十一二三四五六七", "八九十　作"},
        HaikuCase{"pen_cut_at_five", "　　　　　古池や蛙飛び込む水の音　松尾芭蕉桃青翁\n", true,
                  "古池や蛙飛び込む水の音", "松尾芭蕉桃"},
        HaikuCase{"no_pen", "　　　　　古池や蛙飛び込む水の音\n", true, "古池や蛙飛び込む水の音", ""},
        HaikuCase{"no_pen_trailing_space", "　　　　　古池や蛙飛び込む水の音　　\n", true,
                  "古池や蛙飛び込む水の音", ""},
        HaikuCase{"pen_keeps_inner_space", "　　　　　古池や蛙飛び込む水の音　はな　こ\n", true,
                  "古池や蛙飛び込む水の音", "はな　こ"},
        HaikuCase{"half_width_shifts_units", "　　　　　abc古池や蛙飛び込む水　はな\n", true,
                  "abc古池や蛙飛び込む水　はな", ""},
        HaikuCase{"unit_cut_by_line_end", "　　　　　古池や蛙飛び込む水の音　a\n", true,
                  "古池や蛙飛び込む水の音", "a"},
        HaikuCase{"no_line_feed", "　　　　　古池や蛙飛び込む水の音　芭蕉", true,
                  "古池や蛙飛び込む水の音", "芭蕉"},
        HaikuCase{"indent_only", "　　　　　\n", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A lead byte whose trail byte is not in the field is left out of it, so
// the entry's line stays one that every reader takes whole.
TEST(HaikuReaderBytes, LoneLeadByteAtAFieldsEndIsDropped) {
  const std::string indent = sjis("　　　　　");
  const std::string haiku = sjis("古池や蛙飛び込む水の音");
  struct Case {
    const char* what;
    std::string line, text, pen;
  } cases[] = {
      {"haiku ends in a lead byte at the line end", indent + haiku + "\x82\n", haiku, ""},
      {"pen name ends in a lead byte at the line end", indent + haiku + sjis("　芭蕉") + "\x82\n", haiku,
       sjis("芭蕉")},
      {"pen name ends in a lead byte at the end of the bytes", indent + haiku + sjis("　芭蕉") + "\x82",
       haiku, sjis("芭蕉")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HaikuEntry e;
    EXPECT_TRUE(read_haiku_line(c.line, e));
    EXPECT_EQ(std::string(e.haiku_text), c.text);
    EXPECT_EQ(std::string(e.pen_name), c.pen);
    // The 22 bytes of text get 20 full-width spaces, which makes 62; three spaces, two brackets of
    // two bytes, ten bytes of pen name and the line feed bring it to 80.
    EXPECT_EQ(extraction_line(e).size(), 80u) << "79 bytes and the line feed";
  }
}

// Only bytes 0, 1, 3 and 4 give the name; the separator may be a slash or a hyphen and the day may
// be missing. Month names are the stems of the .HIK and .$$$ files, so drive, path and wildcard
// characters must give an empty name.
TEST(MonthName, DigitsOnly) {
  EXPECT_EQ(utf8(month_name("91/05/12")), "91年05月");
  EXPECT_EQ(utf8(month_name("91-05-12")), "91年05月");
  // A blank is read as 0 in the first place of the month only; in its second place or in the year
  // it gives no name.
  EXPECT_EQ(utf8(month_name("91/ 5/12")), "91年05月");
  EXPECT_EQ(utf8(month_name("91/12")), "91年12月");
  EXPECT_EQ(month_name("91/5 /12"), "");
  EXPECT_EQ(month_name(" 1/05/12"), "");
  EXPECT_EQ(month_name("9\\/05/12"), "");
  EXPECT_EQ(month_name("91/*5/12"), "");
  EXPECT_EQ(month_name("A:/05/12"), "");
  EXPECT_EQ(month_name("91/0"), "");
  EXPECT_EQ(month_name(""), "");
  EXPECT_EQ(month_name(sjis("９１/０５/12")), "");
}

TEST(ExtractionLine, FixedLayoutForEvenTexts) {
  HaikuEntry e;
  ASSERT_TRUE(read_haiku_line(sjis("　　　　　夏草や兵どもが夢の跡　芭蕉\n"), e));
  std::string line = extraction_line(e);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 20), sjis("夏草や兵どもが夢の跡"));
  // The text field is 31 full-width columns, 62 bytes: ten characters of text leave 21 columns of
  // padding.
  for (size_t i = 20; i < 62; i += 2) EXPECT_EQ(line.substr(i, 2), sjis("　")) << i;
  EXPECT_EQ(line.substr(62, 3), "   ");
  EXPECT_EQ(line.substr(65, 2), sjis("【"));
  EXPECT_EQ(line.substr(67, 10), sjis("芭蕉　　　"));
  EXPECT_EQ(line.substr(77, 2), sjis("】"));
  EXPECT_EQ(line[79], '\n');
}

TEST(ExtractionLine, LongestAndOddTexts) {
  HaikuEntry e;
  ASSERT_TRUE(read_haiku_line(
      sjis("　　　　　一二三四五六七八九十一二三四五六七八九十一二三四五六七　松尾芭蕉桃\n"), e));
  std::string line = extraction_line(e);
  EXPECT_EQ(line.size(), 80u);
  // Twenty-seven characters, the most the reader hands on, take 54 bytes and leave four full-width
  // spaces.
  EXPECT_EQ(line.substr(54, 8), sjis("　　　　"));
  EXPECT_EQ(line.substr(67, 10), sjis("松尾芭蕉桃"));

  ASSERT_TRUE(read_haiku_line(sjis("　　　　　abc古池や蛙飛び込む水\n"), e));
  line = extraction_line(e);
  // 21 bytes of text: 31 - 10 full-width spaces follow.
  EXPECT_EQ(line.size(), 21u + 42u + 3u + 2u + 10u + 2u + 1u);
  // An odd text moves all that follows by one byte: the bracket opens at 66 instead of 65 and the
  // line is 81 bytes long.
  EXPECT_EQ(line.substr(63, 5), "   " + sjis("【"));
}

}  // namespace

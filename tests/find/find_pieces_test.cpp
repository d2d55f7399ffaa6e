// The pieces of veldor-find on their own: whole-character matching against
// a byte search, the folding of widths, the pattern's conversion, months,
// and the parts of a collection line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find_tool/collection_month.h"
#include "find_tool/collection_text.h"
#include "find_tool/pattern_text.h"
#include "find_tool/whole_char_match.h"
#include "find_tool/width_fold.h"
#include "support/sjis_text.h"

namespace {

using namespace find_tool;

// Every place a needle is found, by whole characters or by bytes.
std::vector<size_t> whole_matches(const std::string& text, const std::string& needle) {
  std::vector<size_t> at;
  for (size_t i = find_whole_characters(text, needle); i != std::string::npos;
       i = find_whole_characters(text, needle, i + 1))
    at.push_back(i);
  return at;
}

std::vector<size_t> byte_matches(const std::string& text, const std::string& needle) {
  std::vector<size_t> at;
  for (size_t i = text.find(needle); i != std::string::npos; i = text.find(needle, i + 1)) at.push_back(i);
  return at;
}

TEST(WholeCharacters, FindsOnlyWhatAReaderSees) {
  struct Case {
    std::string text, needle;     // UTF-8, but for raw bytes
    std::vector<size_t> whole;    // where it stands as characters
    std::vector<size_t> bytes;    // where a byte search finds it
  };
  const Case cases[] = {
      // の is 82 CC: its trail byte is ﾌ.
      {"水の音", "ﾌ", {}, {3}},
      {"ﾌｷの", "ﾌ", {0}, {0, 3}},
      // り (82 E8) and の (82 CC): 閧 (E8 82) across them.
      {"散りの花", "閧", {}, {3}},
      {"閧の声", "閧", {0}, {0}},
      // じ is 82 B6: ｶ in its trail byte.
      {"じっと", "ｶ", {}, {1}},
      {"じｶ", "ｶ", {2}, {1, 2}},
      // ア is 83 41, the full-width space 81 40.
      {"アA", "A", {2}, {1, 2}},
      {"　@", "@", {2}, {1, 2}},
      // ＝ is 81 81: a run of lead-range bytes pairs up from its start.
      {"＝＝＝", "＝", {0, 2, 4}, {0, 1, 2, 3, 4}},
      {"a＝＝＝", "＝＝", {1, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const std::string text = sjis(c.text), needle = sjis(c.needle);
    EXPECT_EQ(whole_matches(text, needle), c.whole) << c.text << " / " << c.needle;
    EXPECT_EQ(byte_matches(text, needle), c.bytes) << c.text << " / " << c.needle;
  }
}

TEST(WholeCharacters, LeadBytesWithoutTrailStandAlone) {
  // A lead byte before a byte that cannot end it is a character of its
  // own, as on the screen: what follows it begins one.
  const std::string text = "\x82 ab\x82";
  EXPECT_TRUE(starts_character(text, 1));
  EXPECT_EQ(whole_matches(text, " a"), std::vector<size_t>{1});
  EXPECT_FALSE(starts_character(text, text.size()));
  // Before a trail byte it takes it: 82 61 is one character.
  EXPECT_TRUE(whole_matches("\x82" "ab", "a").empty());
}

TEST(WidthFold, MakesTheFormsOfALetterOne) {
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {"ｶﾞﾗｽ", "ガラス", true},  {"ｶ", "カ", true},    {"ｶﾞ", "カ", false},  {"ﾊﾟﾝ", "パン", true},
      {"ｳﾞ", "ヴ", true},        {"ﾜﾞ", "ワ゛", true}, {"｢ｰ｣", "「ー」", true}, {"Ａｂ", "aB", true},
      {"０９", "09", true},      {"　", " ", true},    {"ア", "あ", false},   {"漢字", "漢字", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fold_widths(sjis(c.a)) == fold_widths(sjis(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(WidthFold, TellsWhereEachCharacterCameFrom) {
  // ｶﾞ (2 bytes) makes ガ, Ａ (2 bytes) makes a, 漢 stays.
  FoldedText folded;
  fold_widths(sjis("ｶﾞＡ漢"), folded);
  EXPECT_EQ(folded.bytes, sjis("ガa漢"));
  EXPECT_EQ(folded.source, (std::vector<uint32_t>{0, 0, 2, 4, 4, 6}));
}

TEST(PatternText, ConvertsOrNamesWhatItCannot) {
  std::string error;
  EXPECT_EQ(pattern_to_cp932("古池や", error), sjis("古池や"));
  EXPECT_EQ(pattern_to_cp932("", error), "");
  // The wave dash as a Linux input method gives it: CP932's own.
  EXPECT_EQ(pattern_to_cp932("〜", error), sjis("～"));
  struct Bad {
    std::string pattern, error;
  };
  const Bad bad[] = {
      {"古池🐸", "'🐸' (U+1F438) has no Shift-JIS (CP932) form"},
      {"café", "'é' (U+00E9) has no Shift-JIS (CP932) form"},
      {"a\xff", "byte 0xFF is not UTF-8"},
      {"\xe5\x8f", "it ends in the middle of a UTF-8 character"},
  };
  for (const Bad& b : bad) {
    EXPECT_FALSE(pattern_to_cp932(b.pattern, error)) << b.pattern;
    EXPECT_EQ(error, b.error) << b.pattern;
  }
}

TEST(CollectionMonth, ReadsNamesHeadersAndRanges) {
  EXPECT_EQ(month_of_name("91年05月.HIK"), (Month{1991, 5}));
  EXPECT_EQ(month_of_name("archive/05年12月.hik"), (Month{2005, 12}));
  EXPECT_EQ(month_of_name("68年01月.HIK"), (Month{2068, 1}));
  EXPECT_EQ(month_of_name("69年01月.HIK"), (Month{1969, 1}));
  EXPECT_FALSE(month_of_name("91年05月b.HIK"));
  EXPECT_FALSE(month_of_name("91年13月.HIK"));
  EXPECT_FALSE(month_of_name("SPRING.HIK"));
  EXPECT_EQ(month_of_header(sjis("【91年05月投句一覧】")), (Month{1991, 5}));
  EXPECT_FALSE(month_of_header(sjis("【SPRING投句一覧】")));
  EXPECT_FALSE(month_of_header(sjis("91年05月")));
  EXPECT_EQ(month_name({2005, 3}), "05年03月");

  struct Range {
    std::string text;
    bool valid;
    Month in, out;
  };
  const Range ranges[] = {
      {"91年05月", true, {1991, 5}, {1991, 6}},
      {"1991年5月", true, {1991, 5}, {1991, 4}},
      {"91年01月..91年06月", true, {1991, 6}, {1991, 7}},
      {"..91年06月", true, {1980, 1}, {1991, 7}},
      {"99年12月..", true, {2003, 1}, {1999, 11}},
      {"91年06月..91年01月", false, {}, {}},
      {"..", false, {}, {}},
      {"91年5", false, {}, {}},
      {"May", false, {}, {}},
  };
  for (const Range& r : ranges) {
    const std::optional<MonthRange> range = parse_month_range(r.text);
    ASSERT_EQ(range.has_value(), r.valid) << r.text;
    if (!range) continue;
    EXPECT_TRUE(range->contains(r.in)) << r.text;
    EXPECT_FALSE(range->contains(r.out)) << r.text;
  }
}

TEST(CollectionText, StopsAtTheEndMarkAndDropsCarriageReturns) {
  std::string storage;
  EXPECT_EQ(collection_text("a\r\nb\r\n\x1A" "c\r\n", storage), "a\r\nb\r\n");
  EXPECT_EQ(collection_text("a\nb", storage), "a\nb");
  // A CR within a line is dropped as text mode drops it.
  EXPECT_EQ(collection_text("a\rb\r\n", storage), "ab\n");
  EXPECT_EQ(cut_line_end("ab\r\n"), "ab");
  EXPECT_EQ(cut_line_end("ab"), "ab");
}

TEST(CollectionText, SplitsHaikuLinesIntoHaikuAndPenName) {
  struct Case {
    std::string line;
    bool haiku_line;
    std::string haiku, pen;
  };
  const Case cases[] = {
      {"古池や蛙飛び込む水の音　　　　　　　　　　　　　　　　　　　　   【芭蕉　　　】", true, "古池や蛙飛び込む水の音", "芭蕉"},
      {"名無しの句ひとつ　　", true, "名無しの句ひとつ", ""},
      {"春の【お題】雨   【月舟】", true, "春の【お題】雨", "月舟"},
      {"【お題】春の雨   【月舟】", false, "", ""},  // the header's mark begins it
      {"春の雨 【霞草", true, "春の雨", "霞草"},
      {"【91年05月投句一覧】", false, "", ""},
      {"", false, "", ""},
      {"GAZOU=FUJI.KRC", false, "", ""},
      {"$$$$$", false, "", ""},
      {"　　　   【　　　　　】", false, "", ""},
  };
  for (const Case& c : cases) {
    const std::string line = sjis(c.line);
    HaikuParts parts;
    ASSERT_EQ(haiku_parts(line, parts), c.haiku_line) << c.line;
    if (!c.haiku_line) continue;
    EXPECT_EQ(utf8(parts.haiku), c.haiku) << c.line;
    EXPECT_EQ(utf8(parts.pen), c.pen) << c.line;
  }
  // Padding is taken character by character: 81 40 across two characters
  // (a trail byte 81, then @) is no full-width space.
  const std::string line = sjis("雨＝") + "@";
  HaikuParts parts;
  ASSERT_TRUE(haiku_parts(line, parts));
  EXPECT_EQ(parts.haiku, line);
}

}  // namespace

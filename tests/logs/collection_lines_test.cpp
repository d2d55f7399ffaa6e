#include "logs/collection_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/file.h"
#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/session.h"

namespace {

// A line as one read gives it: Shift-JIS, the line feed without its CR.
std::string read_line(const std::string& utf8_text) {
  std::string s = sjis(utf8_text);
  if (s.size() >= 2 && s[s.size() - 2] == '\r') s.erase(s.size() - 2, 1);
  return s;
}

TEST(CollectionLines, Kinds) {
  struct Case {
    const char* line;
    bool empty, header, picture, brk;
  };
  const Case cases[] = {
      {"\n", true, false, false, false},
      {"", true, false, false, false},
      {"【91年05月投句一覧】\n", false, true, false, false},
      {"GAZOU=A:\\PICS\\FUJI.KRC\n", false, false, true, false},
      {"　　　GAZOU=FUJI.HGR\n", false, false, true, false},
      {"$$$$$\n", false, false, false, true},
      {"$$$$$GAZOU=X.KRC\n", false, false, true, true},
      {"$$$$\n", false, false, false, false},
      {" 【not a header\n", false, false, false, false},
      {"古池や蛙飛び込む水の音\n", false, false, false, false},
  };
  for (const auto& c : cases) {
    const std::string line = sjis(c.line);
    EXPECT_EQ(is_empty_collection_line(line), c.empty) << c.line;
    EXPECT_EQ(is_header_line(line), c.header) << c.line;
    EXPECT_EQ(is_picture_tag_line(line), c.picture) << c.line;
    EXPECT_EQ(is_break_line(line), c.brk) << c.line;
  }
}

TEST(CollectionLines, ListDisplayText) {
  const std::string kan24 = [] {
    std::string s;
    for (int i = 0; i < 24; ++i) s += "漢";
    return s;
  }();
  struct Case {
    std::string line, shown;
  };
  const Case cases[] = {
      // The program's own line: 25 characters of the padded haiku, then the
      // pen-name block, 64 bytes in all.
      {haiku_line("若葉して窓の明るき朝餉かな", "花野子"),
       "若葉して窓の明るき朝餉かな　　　　　　　　　　　　【花野子　　】"},
      {"短い行\r\n", "短い行"},
      {"GAZOU=FUJI.KRC\r\n", "GAZOU=FUJI.KRC"},
      // No bracket after the first 50 bytes: nothing more.
      {std::string(60, 'a') + "【x】\r\n", std::string(50, 'a') + "【x】"},
      {std::string(60, 'a') + "\r\n", std::string(50, 'a')},
      // A character across byte 50 is left out whole; the 64-byte limit
      // also cuts between characters.
      {"a" + kan24 + "漢【ながいながい俳号】\r\n", "a" + kan24 + "【ながいながい"},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8(list_display_text(read_line(c.line))), c.shown) << c.line;
  // A lead byte takes the byte after it on the screen, even one that is no
  // trail byte: the cut leaves the pair out rather than end in half of it.
  EXPECT_EQ(list_display_text(std::string(49, 'a') + "\x81 x\n"), std::string(49, 'a'));
}

// Lines as the deletion and the shuffled file read them, one after
// another: every CR dropped, at most 80 bytes, the line feed kept, NUL
// bytes kept, nothing after an end-of-file mark.
class CollectionLineReading : public LogsTest {};

TEST_F(CollectionLineReading, LinesAsTextModeGivesThem) {
  const std::string long_line(100, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"CR LF and LF", "ab\r\ncd\n", {"ab\n", "cd\n"}},
      {"stray CRs dropped", "a\rb\r\r\n", {"ab\n"}},
      {"NUL bytes kept", std::string("a\0b\n\0\n", 6), {std::string("a\0b\n", 4), std::string("\0\n", 2)}},
      {"80 bytes at most", long_line + "\n", {std::string(80, 'x'), std::string(20, 'x') + "\n"}},
      {"an end-of-file mark ends it", "ab\x1A" "cd\n", {"ab"}},
      {"no last line feed", "ab\ncd", {"ab\n", "cd"}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("C.HIK", c.bytes);
    dos::File file;
    ASSERT_TRUE(file.open("C.HIK", "r"));
    std::vector<std::string> lines;
    std::string line = "left from before";
    while (read_collection_line(file, line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(line.empty());
  }
}

}  // namespace

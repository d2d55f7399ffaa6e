/*
 * Drives plain_viewer with keys queued in advance and checks the text screen it leaves behind. A
 * test writes NOTES.TXT, queues its keys and calls view(), which ends when the viewer returns or
 * asks for a key that is not queued; the flag `waiting` tells the two apart. Row 1 carries the
 * title, rows 2 to 24 the 23 text lines and row 25 the key help. Result 0 means the user closed
 * the viewer, result 2 that the text looks like a log, and then the file stays open for the
 * caller.
 */
#include "reading/plain_viewer.h"

#include <ostream>
#include <string>

#include "console/keyboard.h"
#include "logs/log_parser.h"
#include "reading/reading_fixture.h"
#include "render/cell_text.h"
#include "run_state/run_paths.h"

namespace {

class PlainViewer : public ReadingTest {
 protected:
  // A file of `n` lines "line 1" ... "line n".
  void numbered_file(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\n";
    write_sjis("NOTES.TXT", text);
  }

  // Opens the file and runs the viewer until it returns or waits in vain.
  void view(std::string_view name = "NOTES.TXT") {
    chosen_path = dos_path(name);
    ASSERT_TRUE(file.open(chosen_path, "r"));
    // When the viewer is left waiting, the assignment never happens and `result` keeps its -1,
    // which matches neither 0 nor 2.
    waiting = stops_waiting([&] { result = plain_viewer(file); });
  }

  // The row up to the end-of-line mark, trailing blanks cut.
  std::string line_text(int r) const {
    // A row without a mark is cut only at its blanks, as find() then gives npos and substr() keeps
    // the whole row.
    std::string s = row(r);
    std::string mark;
    render::append_utf8(mark, render::ank_to_unicode(0x1F));
    s = s.substr(0, s.find(mark));
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
  }

  dos::File file;
  int result = -1;
  bool waiting = false;
};

TEST_F(PlainViewer, ThreeLinesWithMarksAndTheEmptyEndLine) {
  numbered_file(3);
  keys({kKeyDown});
  view();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(line_text(1), "ﾌｧｲﾙ名：" + utf8(chosen_path) + "  このﾌｧｲﾙにﾛｸﾞﾒｯｾｰｼﾞはありません");
  EXPECT_EQ(attribute(1, 1) & pc98::kAttrReverse, pc98::kAttrReverse);
  EXPECT_EQ(colour(80, 1), 4);
  EXPECT_EQ(row(25).find("Rup/Rdown：1画面ｽｸﾛｰﾙ       ↑↓：1行ｽｸﾛｰﾙ     　CR：戻る"), 11u);
  EXPECT_EQ(row(25).substr(0, 11), std::string(11, ' '));
  EXPECT_EQ(row(2).substr(0, 6), "line 1");
  EXPECT_EQ(cell(7, 2), 0x1F);
  EXPECT_EQ(colour(7, 2), 6);
  EXPECT_EQ(colour(1, 2), 7);
  EXPECT_EQ(row(4).substr(0, 6), "line 3");
  EXPECT_EQ(line_text(5), "");  // the empty end line, without mark
  EXPECT_EQ(cell(1, 5), ' ');
}

TEST_F(PlainViewer, ReturnClosesTheFile) {
  numbered_file(3);
  keys({kKeyDown, 'x', kKeyReturn});
  view();
  EXPECT_FALSE(waiting);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(file.is_open());
}

TEST_F(PlainViewer, TwentyThreeLinesScrollByOne) {
  numbered_file(23);
  keys({kKeyDown, kKeyDown});
  view();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(line_text(2), "line 2");
  EXPECT_EQ(line_text(23), "line 23");
  EXPECT_EQ(line_text(24), "");
}

TEST_F(PlainViewer, UpScrollsBack) {
  numbered_file(23);
  keys({kKeyDown, kKeyUp, kKeyUp});
  view();
  EXPECT_EQ(line_text(2), "line 1");
  EXPECT_EQ(cell(7, 2), 0x1F);
  EXPECT_EQ(line_text(24), "line 23");
}

TEST_F(PlainViewer, ThirtyLinesPageByPage) {
  numbered_file(30);
  keys({kKeyRollUp});
  view();
  EXPECT_EQ(line_text(2), "line 24");
  EXPECT_EQ(line_text(8), "line 30");
  EXPECT_EQ(line_text(9), "");
  EXPECT_EQ(line_text(10), "");
  EXPECT_EQ(line_text(24), "");
  EXPECT_EQ(cell(8, 8), 0x1F);
}

TEST_F(PlainViewer, RollUpThenRollDownReturnsToTheTop) {
  numbered_file(30);
  keys({'u', kKeyRollUp, 'd', kKeyRollDown});
  view();
  EXPECT_EQ(line_text(2), "line 1");
  EXPECT_EQ(line_text(24), "line 23");
}

TEST_F(PlainViewer, SpaceHidesAndShowsTheMarks) {
  numbered_file(3);
  keys({kKeySpace});
  view();
  EXPECT_EQ(cell(7, 2), ' ');
  EXPECT_EQ(line_text(2), "line 1");
}

TEST_F(PlainViewer, SpaceTwiceBringsTheMarksBack) {
  numbered_file(3);
  keys({kKeySpace, kKeySpace});
  view();
  EXPECT_EQ(cell(7, 2), 0x1F);
  EXPECT_EQ(colour(7, 2), 6);
}

TEST_F(PlainViewer, LongLineIsShownInPiecesOf80) {
  // 100 characters give 80 on row 2 and 20 on row 3. Only the last piece carries the mark, in
  // column 21.
  write_sjis("NOTES.TXT", std::string(80, 'a') + std::string(20, 'b') + "\nend\n");
  view();
  EXPECT_EQ(row(2), std::string(80, 'a'));
  EXPECT_EQ(line_text(3).substr(0, 20), std::string(20, 'b'));
  EXPECT_EQ(cell(21, 3), 0x1F);
  EXPECT_EQ(line_text(4).substr(0, 3), "end");
}

TEST_F(PlainViewer, MailHeaderAtLine500MeansALog) {
  std::string text;
  for (int i = 1; i < 500; ++i) text += "line\n";
  text += "#0003 (TAROU01)   91/05/14    21:05:33\n";
  write_sjis("NOTES.TXT", text, false);
  view();
  EXPECT_FALSE(waiting);
  EXPECT_EQ(result, 2);
  EXPECT_TRUE(file.is_open());
  EXPECT_EQ(line_text(1), "");  // nothing drawn
  EXPECT_EQ(position_table[499], 499 * 5);
}

TEST_F(PlainViewer, BoardTitleMeansALog) {
  write_sjis("NOTES.TXT", " 1/2\n★タイトル (HANANO01)  91-05-12 21:30\n");
  view();
  EXPECT_EQ(result, 2);
}

TEST_F(PlainViewer, OnlyTheFirstThousandLinesAreScanned) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += "line " + std::to_string(i) + "\n";
  text += "#0003 (TAROU01)   91/05/14    21:05:33\n";
  write_sjis("NOTES.TXT", text);
  // 43 pages of 23 lines reach index 989; the seven further presses must not scroll on.
  for (int i = 0; i < 50; ++i) keys({kKeyRollUp});
  view();
  ASSERT_TRUE(waiting);
  // Paging stops with line 989 (0-based) on top; line 999 is the last.
  EXPECT_EQ(line_text(2), "line 990");
  EXPECT_EQ(line_text(12), "line 1000");
  EXPECT_EQ(line_text(13), "");
}

struct TitleCase {
  const char* name;
  std::string path;   // UTF-8 of the Shift-JIS chosen path
  std::string shown;  // what the title shows of it
  friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

std::string times(const std::string& piece, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

class PlainViewerTitle : public PlainViewer, public ::testing::WithParamInterface<TitleCase> {};

// The title holds 39 cells of path. 表 ends in the byte 0x5C and 亜 in a
// lead byte value: neither may be cut or taken apart.
TEST_P(PlainViewerTitle, PathKeepsToRowOne) {
  const TitleCase& c = GetParam();
  numbered_file(1);
  // view() would overwrite chosen_path with the path of the real file, so the file is opened here
  // and the title's path set apart from it.
  ASSERT_TRUE(file.open(dos_path("NOTES.TXT"), "r"));
  chosen_path = sjis(c.path);
  ASSERT_TRUE(stops_waiting([&] { result = plain_viewer(file); }));
  EXPECT_EQ(line_text(1), "ﾌｧｲﾙ名：" + c.shown + "  このﾌｧｲﾙにﾛｸﾞﾒｯｾｰｼﾞはありません");
  EXPECT_EQ(line_text(2), "line 1");
  EXPECT_EQ(text_at(8, 2, 73), std::string(73, ' '));
}

// "C:\" with 26 letters and "\NOTES.TXT" makes 3 + 26 + 10 = 39 cells and fits; with 27 it makes
// 40, so the front goes and "…" takes two cells: 2 + 27 + 10 = 39. With 表 at the cut only 38 cells
// are used, as the one cell left has no room for a whole character.
INSTANTIATE_TEST_SUITE_P(
    Paths, PlainViewerTitle,
    ::testing::Values(
        TitleCase{"Short", "A:\\NOTES.TXT", "A:\\NOTES.TXT"},
        TitleCase{"ExactlyFitting", "C:\\" + std::string(26, 'D') + "\\NOTES.TXT",
                  "C:\\" + std::string(26, 'D') + "\\NOTES.TXT"},
        TitleCase{"OneByteTooLong", "C:\\" + std::string(27, 'D') + "\\NOTES.TXT",
                  "…" + std::string(27, 'D') + "\\NOTES.TXT"},
        TitleCase{"TwoByteCharacterAtTheCut", "C:\\X" + times("表", 14) + "\\NOTES.TXT",
                  "…" + times("表", 13) + "\\NOTES.TXT"},
        TitleCase{"TrailByteLikeALead", "C:\\" + times("亜", 14) + "\\NOTES.TXT",
                  "…" + times("亜", 13) + "\\NOTES.TXT"},
        TitleCase{"HalfWidthKanaAtTheCut", "C:\\ﾊｲｸ\\" + std::string(24, 'D') + "\\NOTES.TXT",
                  "…ｲｸ\\" + std::string(24, 'D') + "\\NOTES.TXT"},
        TitleCase{"FileNameAloneTooLong", "C:\\LOGS\\" + std::string(40, 'L') + ".TXT",
                  "…" + std::string(33, 'L') + ".TXT"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

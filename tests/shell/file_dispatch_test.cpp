/*
 * Checks what the shell does with a file picked from the list, by its extension and, for other
 * names, by its content: programs and archives are refused, .HIK files get the collection menu,
 * logs get the extraction menu and the rest is shown as text. Each test writes its files, queues
 * keys and checks on a Session and then plays them with s.run(). The usual path goes down past "."
 * and ".." to the file, through a message or menu, and back to the title screen. Marks put on the
 * text and graphic screens prove that the title was really drawn again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logs/log_parser.h"
#include "run_state/run_paths.h"
#include "screen_cells.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kThisDir = "このﾃﾞｨﾚｸﾄﾘ";
const std::string kPrompt = "何かキーを押してください";

// Marks left where the title screen would wipe them: a text cell above the
// list and a dot of the panel behind it.
void mark_screen(pc98::Machine& m) {
  m.text.chars[0] = 'Z';
  m.graphics.set_dot(470, 200, 3);
}
bool title_shown_again(const pc98::Machine& m) {
  // Both marks must be gone: the letter shows that the text was cleared, the dot that the picture
  // was redrawn. One alone would miss a return that restores only half of the screen.
  return m.text.chars[0] != 'Z' && m.graphics.dot(470, 200) != 3;
}

void expect_list_area_blank_except(int row_a, int row_b) {
  // Rows 4 to 22 are the whole list area. The two rows passed in hold the message and the key
  // prompt, so any other text there is a leftover of the listing.
  for (int r = 4; r <= 22; ++r) {
    if (r != row_a && r != row_b) {
      EXPECT_EQ(cells(46, r, 28), std::string(28, ' ')) << "row " << r;
    }
  }
}

class RefusedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedFile, ProgramsAndArchivesAreRefused) {
  TempDir dir;
  // All three names get the same two bytes, so the .lzh is refused although it holds no archive:
  // the extension decides.
  dir.write(GetParam(), "MZ");
  Session s(dir.path());
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(cells(47, 12, 24), "該当ﾌｧｲﾙではありません！");
    EXPECT_EQ(cells(47, 14, 24), kPrompt);
    EXPECT_EQ(attr_at(47, 12), attr_of(6));
    expect_list_area_blank_except(12, 14);
    // Marked while the message is up, so that only what the next key draws can remove the marks.
    mark_screen(s.machine());
  });
  s.keys("{space}").check([&] {
    EXPECT_TRUE(title_shown_again(s.machine()));
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("該当"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

INSTANTIATE_TEST_SUITE_P(Extensions, RefusedFile,
                         ::testing::Values("prog.exe", "TOOL.COM", "pack.lzh"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Test names may hold only letters, digits and underscores, so
                           // "prog.exe" becomes "prog_exe".
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

TEST(FileDispatch, FileThatCannotBeOpened) {
  TempDir dir;
  dir.write("gone.txt", "x");
  Session s(dir.path());
  // Removed once the bar is on it: the listing still offers the name, and the failure comes at
  // opening.
  s.keys("{down}{down}").check([&] { fs::remove(dir.path() / "gone.txt"); });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(chosen_path, current_dir + "GONE.TXT");
    EXPECT_EQ(cells(46, 12, 1), " ");
    EXPECT_EQ(cells(47, 12, 24), "FILE が OPEN できません ");
    EXPECT_EQ(cells(47, 14, 24), kPrompt);
    EXPECT_EQ(attr_at(47, 12), attr_of(6));
    expect_list_area_blank_except(12, 14);
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    // The directory is read anew after the message, so the settings file moves up from row 7 to
    // row 6, where the deleted file stood.
    EXPECT_EQ(cells(46, 6, 27), kSettingsFileLine);
    EXPECT_EQ(cells(46, 7, 27), std::string(27, ' '));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// The placeholder of an empty listing is tried as a file and cannot be opened.
TEST(FileDispatch, EmptyListingPlaceholder) {
  TempDir dir, empty;
  Session s(dir.path());
  s.drive('D', empty.str());
  // Three steps down from A: reach D:, which is mapped to an empty directory.
  s.keys("{left}{enter}{down}{down}{down}{enter}").check([&] {
    EXPECT_EQ(cells(46, 4, 20), "ファイルがありません");
    EXPECT_EQ(cells(46, 5, 28), std::string(28, ' '));
  });
  // Neither cursor down nor the page key can leave a list of one line, so enter still acts on the
  // placeholder, whose name is ".".
  s.keys("{down}u{enter}").check([&] {
    EXPECT_EQ(chosen_path, "D:\\.");
    EXPECT_EQ(cells(47, 12, 24), "FILE が OPEN できません ");
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\");
    EXPECT_EQ(cells(46, 4, 20), "ファイルがありません");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

const char* const kCollectionItems[] = {
    "    縦  閲  覧", "    画像句閲覧", "    縦ﾌｧｲﾙ変換",
    "    抽出句削除", "    ｶｷ混ぜﾌｧｲﾙ", "    中　　　止",
};

// Any .HIK gets the collection menu, whatever it holds; the host's
// lower-case name arrives upper-cased.
TEST(FileDispatch, CollectionMenuAndItsCancel) {
  TempDir dir;
  // The length is given because the leading zero byte would otherwise end the string at once. 21
  // counts the 20 characters and the closing zero.
  dir.write("notes.hik", std::string("\0\1\2 not a collection", 21));
  Session s(dir.path());
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(chosen_path, current_dir + "NOTES.HIK");
    // The six items fill rows 16 to 21, between the frame rows 15 and 22. The bar has colour 0x26
    // and the other items 0x27.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(cells(51, 16 + i, 14), kCollectionItems[i]);
      EXPECT_EQ(attr_at(50, 16 + i), attr_of(0x22));
      EXPECT_EQ(attr_at(69, 16 + i), attr_of(0x22));
    }
    EXPECT_TRUE(painted(50, 69, 15, 0x22));
    EXPECT_TRUE(painted(50, 69, 22, 0x22));
    EXPECT_TRUE(painted(51, 68, 16, 0x26));
    EXPECT_TRUE(painted(51, 68, 17, 0x27));
    mark_screen(s.machine());
  });
  // Cursor up on the first item wraps to the last, the cancel item on row 21.
  s.keys("{up}").check([&] {
    EXPECT_TRUE(painted(51, 68, 21, 0x26));
    EXPECT_TRUE(painted(51, 68, 16, 0x27));
  });
  s.keys("{enter}").check([&] {
    EXPECT_TRUE(title_shown_again(s.machine()));
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("画像句閲覧"));
    EXPECT_TRUE(painted(60, 71, 25, 0x26));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileDispatch, NoMemoryForTheCollectionMenuActsAsCancel) {
  TempDir dir;
  dir.write("A.HIK", "x");
  Session s(dir.path());
  // The listing is made; no window fits any more.
  s.check([&] { s.machine().set_heap_limit(s.machine().heap_in_use() + 16); });
  // The file is accepted as a collection, but its menu window cannot be allocated; the memory
  // message takes its place and the next key leads back to the title.
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_FALSE(s.screen_contains("画像句閲覧"));
    EXPECT_EQ(cells(47, 12, 22), "メモリが不足しています");
    mark_screen(s.machine());
  });
  s.keys("{enter}").check([&] {
    EXPECT_TRUE(title_shown_again(s.machine()));
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

class PlainFile : public ::testing::TestWithParam<const char*> {};

// Files of any other extension, or none, go to the plain-view test; without
// a log message they are shown as text and no menu follows.
TEST_P(PlainFile, IsShownAsTextWithoutMenu) {
  TempDir dir;
  // No line here looks like a message header, so the file is not taken for a log.
  dir.write(GetParam(), "first line\r\nsecond line\r\n");
  Session s(dir.path());
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_TRUE(s.screen_contains("first line"));
    EXPECT_TRUE(s.screen_contains("second line"));
    EXPECT_FALSE(s.screen_contains("閲覧と部分抽出"));
    mark_screen(s.machine());
  });
  s.keys("{enter}").check([&] {
    EXPECT_TRUE(title_shown_again(s.machine()));
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("first line"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// "a.hi" and "b.ex" stop one letter short of .HIK and .EXE, so matching only the start of an
// extension would fail here; "README" has no extension at all.
INSTANTIATE_TEST_SUITE_P(Names, PlainFile, ::testing::Values("notes.txt", "README", "a.hi", "b.ex"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Expects bare line feeds: text that already has CR LF would end up with two carriage returns
    // a line.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A board message of May and a mail of June, each with haiku.
const char kLog[] =
    " 0001/0002　広場\n"
    "★タイトル (HANANO01)  91/05/12 21:30\n"
    "五月\n"
    "\n"
    "　　　　　若葉して窓の明るき朝餉かな　　花野子\n"
    "SIGNAME:HAIKU\n"
    "#0002 (TAROU01)   91/ 6/14    21:05:33\n"
    "発信者：TAROU01\n"
    "文書名：六月\n"
    "　　　　　紫陽花の色かはりゆく雨の朝　花野子\n";

// An extraction-file line: text padded to 31 full-width characters, then
// the pen name in brackets padded to 5.
std::string extraction_line(const std::string& text, const std::string& pen) {
  // Counts Shift-JIS bytes in pairs, since UTF-8 takes three bytes for a kana. "花野子" is 6 bytes,
  // so 3 characters, and gets 2 spaces of padding. The count holds only for full-width text; a
  // half-width character is one byte.
  auto chars = [](const std::string& t) { return sjis(t).size() / 2; };
  std::string line = text;
  for (size_t i = chars(text); i < 31; ++i) line += "　";
  line += "   【" + pen;
  for (size_t i = chars(pen); i < 5; ++i) line += "　";
  return line + "】\r\n";
}

const char* const kLogItems[] = {
    "  閲覧と部分抽出",
    "  全俳句逐次抽出",
    "  全句無条件抽出",
    "  中　　　　　止",
};

class LogMenu : public ::testing::Test {
 protected:
  LogMenu() {
    // Runs after the members are built, so the Session exists before the log does. That is early
    // enough, as the directory is listed only when the script runs.
    dir.write("log.txt", sjis(with_crlf(kLog)));
  }
  TempDir dir;
  // Must stay declared after dir: it is built from dir's path, and is destroyed before the
  // directory goes away.
  Session s{dir.path()};
};

TEST_F(LogMenu, OffersFourItemsAndItsCancelReturnsToTheTitle) {
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(chosen_path, current_dir + "LOG.TXT");
    // Four items on rows 18 to 21; the frame ends on row 22 like that of the collection menu but
    // starts two rows lower, on row 17.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(cells(51, 18 + i, 16), kLogItems[i]);
      EXPECT_EQ(attr_at(50, 18 + i), attr_of(0x22));
      EXPECT_EQ(attr_at(69, 18 + i), attr_of(0x22));
    }
    EXPECT_TRUE(painted(50, 69, 17, 0x22));
    EXPECT_TRUE(painted(50, 69, 22, 0x22));
    EXPECT_TRUE(painted(51, 68, 18, 0x26));
    EXPECT_TRUE(painted(51, 68, 19, 0x27));
    mark_screen(s.machine());
  });
  // Wraps from the first item to the cancel item on row 21.
  s.keys("{up}").check([&] { EXPECT_TRUE(painted(51, 68, 21, 0x26)); });
  s.keys("{enter}").check([&] {
    EXPECT_TRUE(title_shown_again(s.machine()));
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("全句無条件抽出"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(LogMenu, NoMemoryForTheMenuActsAsCancel) {
  // With no keys before it, this check runs on the first listing, so the limit hits the menu and
  // not the list.
  s.check([&] { s.machine().set_heap_limit(s.machine().heap_in_use() + 16); });
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(cells(47, 12, 22), "メモリが不足しています");
    EXPECT_FALSE(s.screen_contains("閲覧と部分抽出"));
  });
  s.keys("{enter}").check([&] { EXPECT_EQ(cells(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// Leaving the messages of the log gathers the extraction files into their
// collections; the next listing starts with no message parsed.
TEST_F(LogMenu, ReadingGathersTheExtractionFiles) {
  const std::string may = extraction_line("若葉して窓の明るき朝餉かな", "花野子");
  dir.write("91年05月.$$$", sjis(may));  // listed before the log
  // One step more than in the other log tests, because the extraction file stands between ".." and
  // LOG.TXT.
  s.keys("{down}{down}{down}{enter}").check([&] {
    EXPECT_TRUE(painted(51, 68, 18, 0x26));
    EXPECT_EQ(cells(51, 18, 16), kLogItems[0]);
  });
  // The first item opens the message list; the board message and the mail make two.
  s.keys("{enter}").check([&] { EXPECT_EQ(message_count, 2); });
  // "終　　了" leaves the message list.
  s.keys("{right}{enter}").check([&] {
    EXPECT_EQ(message_count, 0);
    EXPECT_EQ(message_table.size(), 1u);
    // The collection did not exist before, so it starts with its heading and an empty line,
    // followed by the extraction line unchanged. The temporary file is gone afterwards, and the
    // new listing already shows the collection.
    EXPECT_EQ(utf8(dir.read("91年05月.HIK")), "【91年05月投句一覧】\r\n\r\n" + may);
    EXPECT_FALSE(fs::exists(dir.path() / "91年05月.$$$"));
    EXPECT_TRUE(s.screen_contains("91年05月.HIK"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(LogMenu, SequentialExtractionAsksAboutTheWholeLog) {
  s.keys("{down}{down}{enter}{down}{enter}").check([&] {
    EXPECT_TRUE(s.screen_contains("LOG.TXT にある俳句を"));
    EXPECT_TRUE(s.screen_contains("逐次抽出します"));
  });
  // The second answer declines. No collection for May may appear, although the log holds a haiku
  // of that month.
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(fs::exists(dir.path() / "91年05月.HIK"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(LogMenu, UnconditionalExtractionTakesEveryHaiku) {
  s.keys("{down}{down}{enter}{down}{down}{enter}").check([&] {
    EXPECT_TRUE(s.screen_contains("LOG.TXT にある俳句を"));
    EXPECT_TRUE(s.screen_contains("無条件で抽出します"));
  });
  // The first answer, already under the bar, accepts. Both haiku are counted together, though they
  // go to different collections.
  s.keys("{enter}").check([&] {
    EXPECT_EQ(cells(47, 11, 22), "2 個の俳句らしきものを");
    EXPECT_EQ(cells(47, 13, 12), "抽出しました");
  });
  s.keys("{enter}").check([&] {
    // Year and month come from each message's own date line: "91/05/12" leads to 91年05月, and "91/
    // 6/14", with a blank for the missing digit, to 91年06月 with a zero. Each new file gets its own
    // heading.
    EXPECT_EQ(utf8(dir.read("91年05月.HIK")),
              "【91年05月投句一覧】\r\n\r\n" + extraction_line("若葉して窓の明るき朝餉かな", "花野子"));
    EXPECT_EQ(utf8(dir.read("91年06月.HIK")),
              "【91年06月投句一覧】\r\n\r\n" + extraction_line("紫陽花の色かはりゆく雨の朝", "花野子"));
    EXPECT_TRUE(s.screen_contains("91年06月.HIK"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

}  // namespace

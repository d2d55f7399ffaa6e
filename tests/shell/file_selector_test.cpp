#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "console/text_screen.h"
#include "graphics/builtin_pictures.h"
#include "graphics/lio.h"
#include "graphics/title_screen.h"
#include "platform/dos/fault_seam.h"
#include "platform/dos/paths.h"
#include "run_state/run_paths.h"
#include "screen_cells.h"
#include "shell/file_selector.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kThisDir = "このﾃﾞｨﾚｸﾄﾘ";
const std::string kParentDir = "親  ﾃﾞｨﾚｸﾄﾘ";

std::string file_line(const std::string& name, long size) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%-13s%9ld byte", name.c_str(), size);
  return buf;
}

std::string numbered(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "F%03d.TXT", i);
  return buf;
}

// A start directory holding `files` empty files F001.TXT ... in order.
void make_files(const TempDir& dir, int files) {
  for (int i = 1; i <= files; ++i) {
    std::string name = numbered(i);
    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
    dir.write(name, "");
  }
}

// The bar row: the row of the list area painted in the bar colour.
int bar_row() {
  for (int r = 4; r <= 22; ++r)
    if (painted(46, 72, r, 0x26)) return r;
  return 0;
}

std::string repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}

TEST(FileSelector, ListsDotEntriesDirectoriesThenFilesWithTheCommandLine) {
  TempDir dir;
  dir.write("sub/a.txt", "hello");
  dir.write("sub/empty.log", "");
  dir.write("sub/.secret", "x");
  fs::create_directories(dir.path() / "sub" / "poems");
  fs::create_directories(dir.path() / "sub" / ".hidden");
  Session s(dir.path() / "sub");
  s.check([&] {
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_EQ(cells(46, 5, 11), kParentDir);
    EXPECT_EQ(cells(46, 6, 11), "<DIR> POEMS");
    EXPECT_EQ(cells(46, 7, 27), file_line("A.TXT", 5));
    EXPECT_EQ(cells(46, 8, 27), file_line("EMPTY.LOG", 0));
    EXPECT_EQ(cells(46, 8, 27), "EMPTY.LOG            0 byte");
    EXPECT_EQ(cells(46, 9, 27), kSettingsFileLine);
    EXPECT_EQ(cells(46, 10, 28), std::string(28, ' '));
    // The bar on the first line, directories in cyan, files in white.
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(attr_at(46, 5), attr_of(5));
    EXPECT_EQ(attr_at(46, 6), attr_of(5));
    EXPECT_EQ(attr_at(46, 7), attr_of(7));
    EXPECT_EQ(attr_at(72, 7), attr_of(7));
    // The command line, "ファイル選択" active.
    EXPECT_EQ(cells(1, 25, 27), std::string(27, ' '));
    EXPECT_EQ(cells(28, 25, 12), "終　　　　了");
    EXPECT_EQ(cells(44, 25, 12), "ﾄﾞﾗｲﾌﾞの移動");
    EXPECT_EQ(cells(60, 25, 12), "ファイル選択");
    EXPECT_TRUE(painted(60, 71, 25, 0x26));
    EXPECT_TRUE(painted(28, 39, 25, 7));
    EXPECT_TRUE(painted(44, 55, 25, 7));
    EXPECT_EQ(current_dir.back(), '\\');
  });
  s.keys("{down}{down}{down}").check([&] {
    EXPECT_EQ(bar_row(), 7);
    EXPECT_EQ(attr_at(46, 4), attr_of(5));  // the bar left a directory line in cyan
    EXPECT_EQ(attr_at(46, 6), attr_of(5));
  });
  s.keys("{up}").check([&] {
    EXPECT_EQ(bar_row(), 6);
    EXPECT_EQ(attr_at(46, 7), attr_of(7));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// Sizes are unsigned 32-bit numbers as the directory search gives them;
// the widest still ends inside the list area.
TEST(FileSelector, SizesBeyondTwoGigabytesListAsTheirByteCount) {
  TempDir dir;
  const std::pair<const char*, uintmax_t> kFiles[] = {
      {"big1.dat", 2147483648u}, {"big2.dat", 3221225472u}, {"big3.dat", 5368709120u}};
  for (const auto& [name, size] : kFiles) {
    dir.write(name, "");
    fs::resize_file(dir.path() / name, size);  // sparse: nothing is written
  }
  Session s(dir.path());
  s.check([&] {
    // Rows 4 and 5 hold "." and "..".
    EXPECT_EQ(cells(46, 6, 28), "BIG1.DAT     2147483648 byte");
    EXPECT_EQ(cells(46, 7, 28), "BIG2.DAT     3221225472 byte");
    EXPECT_EQ(cells(46, 8, 28), "BIG3.DAT     4294967295 byte");
    for (int row = 6; row <= 8; ++row) EXPECT_EQ(cells(74, row, 1), " ");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

struct ScrollCase {
  int files;      // besides ".", ".." and the settings file
  int downs;
  int bar;        // bar row afterwards
  std::string first_row;
  std::string last_row;
};

class SelectorScrolling : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(SelectorScrolling, DownOnTheLastRow) {
  const ScrollCase& c = GetParam();
  TempDir dir;
  make_files(dir, c.files);
  Session s(dir.path());
  s.keys(repeat("{down}", c.downs)).check([&] {
    EXPECT_EQ(bar_row(), c.bar);
    EXPECT_EQ(cells(46, 4, 11), c.first_row);
    EXPECT_EQ(cells(46, 22, 8), c.last_row);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SelectorScrolling,
    ::testing::Values(
        // 19 entries fit; down on the 19th does nothing.
        ScrollCase{16, 18, 22, kThisDir, "VELDOR.D"},
        ScrollCase{16, 19, 22, kThisDir, "VELDOR.D"},
        // The 20th entry scrolls the list by one line.
        ScrollCase{17, 19, 22, kParentDir, "VELDOR.D"},
        ScrollCase{17, 25, 22, kParentDir, "VELDOR.D"}),
    [](const auto& info) {
      return "files" + std::to_string(info.param.files) + "_downs" + std::to_string(info.param.downs);
    });

TEST(FileSelector, ScrollingUpOnTheFirstRowBringsBackTheLineAbove) {
  TempDir dir;
  make_files(dir, 20);
  Session s(dir.path());
  s.keys(repeat("{down}", 21) + repeat("{up}", 18)).check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 8), "F002.TXT");  // entry 4 on the first row
  });
  s.keys("{up}{up}").check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 11), kParentDir);
    EXPECT_EQ(cells(46, 5, 8), "F001.TXT");
    EXPECT_EQ(attr_at(46, 5), attr_of(7));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

struct PageKeys {
  const char* next;
  const char* previous;
};

class SelectorPaging : public ::testing::TestWithParam<PageKeys> {};

// 45 entries: ".", "..", then F001.TXT ... F042.TXT (entry k is F(k-2)) and
// the settings file.
TEST_P(SelectorPaging, PagesByNineteenLines) {
  const PageKeys& k = GetParam();
  const std::string next = k.next, previous = k.previous;
  TempDir dir;
  make_files(dir, 42);
  Session s(dir.path());
  s.keys(next).check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 8), "F018.TXT");
    EXPECT_EQ(cells(46, 22, 8), "F036.TXT");
  });
  // Fewer than 19 further entries: the page starts right after this one.
  s.keys(next).check([&] {
    EXPECT_EQ(cells(46, 4, 8), "F037.TXT");
    EXPECT_EQ(cells(46, 10, 8), "VELDOR.D");
    EXPECT_EQ(cells(46, 11, 27), std::string(27, ' '));
  });
  // No further entry: nothing happens, not even from the last line.
  s.keys(next).check([&] { EXPECT_EQ(cells(46, 4, 8), "F037.TXT"); });
  s.keys(repeat("{down}", 6) + next).check([&] {
    EXPECT_EQ(bar_row(), 10);
    EXPECT_EQ(cells(46, 4, 8), "F037.TXT");
  });
  s.keys(previous).check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 8), "F018.TXT");
  });
  // Within the first 19 entries a page back goes to entry 1.
  s.keys(repeat("{up}", 3) + previous).check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_EQ(cells(46, 22, 8), "F017.TXT");
  });
  s.keys(previous).check([&] { EXPECT_EQ(cells(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

INSTANTIATE_TEST_SUITE_P(Keys, SelectorPaging,
                         ::testing::Values(PageKeys{"u", "d"}, PageKeys{"{rollup}", "{rolldown}"}),
                         [](const auto& info) {
                           auto without_braces = [](const char* keys) {
                             std::string name;
                             for (const char* k = keys; *k; ++k)
                               if (*k != '{' && *k != '}') name += *k;
                             return name;
                           };
                           return without_braces(info.param.next) + "_" + without_braces(info.param.previous);
                         });

TEST(FileSelector, RollUpToALastPageOfOneEntry) {
  TempDir dir;
  make_files(dir, 36);  // 39 entries with the settings file
  Session s(dir.path());
  s.keys("uu").check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 8), "VELDOR.D");
    EXPECT_EQ(cells(46, 5, 27), std::string(27, ' '));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileSelector, ListKeysAreIgnoredWhileAnotherItemIsActive) {
  TempDir dir;
  make_files(dir, 30);
  Session s(dir.path());
  s.keys("{left}").check([&] {
    EXPECT_TRUE(painted(44, 55, 25, 0x26));
    EXPECT_TRUE(painted(60, 71, 25, 7));
  });
  s.keys("{down}{down}u").check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
  });
  s.keys("{left}{down}d{up}").check([&] {
    EXPECT_TRUE(painted(28, 39, 25, 0x26));
    EXPECT_TRUE(painted(44, 55, 25, 7));
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 5, 11), kParentDir);
  });
  // Cursor left on the exit item wraps round to "ファイル選択".
  s.keys("{left}{down}x").check([&] {
    EXPECT_TRUE(painted(60, 71, 25, 0x26));
    EXPECT_TRUE(painted(28, 39, 25, 7));
    EXPECT_EQ(bar_row(), 5);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileSelector, CursorRightOnFileChoiceReachesTheExitItem) {
  TempDir dir;
  Session s(dir.path());
  s.keys("{right}").check([&] { EXPECT_TRUE(painted(28, 39, 25, 0x26)); });
  s.keys("{enter}");
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(s.ended_by_script());
}

TEST(FileSelector, QShowsTheCreditsAndTheyStay) {
  TempDir dir;
  Session s(dir.path());
  s.keys("q{down}").check([&] {
    EXPECT_EQ(cells(23, 19, 21), "企　　画：VELDOR 句会");
    EXPECT_EQ(cells(23, 20, 20), "作　　画：句会の有志");
    EXPECT_EQ(cells(23, 21, 16), "制　　作：VELDOR");
    EXPECT_EQ(cells(23, 22, 22), "協　　力：句会の皆さん");
    EXPECT_EQ(attr_at(23, 19), attr_of(7));
    EXPECT_EQ(bar_row(), 5);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileSelector, ParentOfADirectoryBelowTheRootListsTheRoot) {
  TempDir root;
  fs::create_directories(root.path() / "sub");
  root.write("sub/poem.txt", "x");
  root.write("top.txt", "abc");
  TempDir start;
  Session s(start.path());
  s.drive('D', root.str());
  // Drive D:, then into SUB, then "..".
  s.keys("{left}{enter}{down}{down}{down}{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\");
    EXPECT_EQ(cells(46, 4, 9), "<DIR> SUB");
    EXPECT_EQ(cells(46, 5, 27), file_line("TOP.TXT", 3));
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\SUB\\");
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_EQ(cells(46, 6, 27), file_line("POEM.TXT", 1));
  });
  s.keys("{enter}").check([&] { EXPECT_EQ(current_dir, "D:\\SUB\\"); });
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\");
    EXPECT_EQ(cells(46, 4, 9), "<DIR> SUB");
    EXPECT_EQ(bar_row(), 4);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A folder whose listing fails is told as its drive not ready, by the
// drive's own letter; the selector goes on with an empty list.
TEST(FileSelector, AFolderThatCannotBeListedIsToldByItsDrive) {
  TempDir root;
  fs::create_directories(root.path() / "sub");
  TempDir start;
  Session s(start.path());
  s.drive('D', root.str());
  s.keys("{left}{enter}{down}{down}{down}{enter}{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\SUB\\");
    root.write("new.txt", "");  // the root's listing is read anew
    dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::list; });
  });
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(cells(47, 11, 24), "ドライブ  D が準備されて");
    EXPECT_EQ(cells(47, 12, 10), "いません！");
    dos::set_disk_step_hook(nullptr);
  });
  s.keys("x").check([&] {
    EXPECT_EQ(current_dir, "D:\\");
    EXPECT_EQ(cells(46, 4, 20), "ファイルがありません");
  });
  s.run();
  dos::set_disk_step_hook(nullptr);
  EXPECT_TRUE(s.ended_by_script());
}

// 表 is 0x95 0x5C in Shift-JIS: its second byte is no separator.
TEST(FileSelector, DirectoryWhoseNameEndsInABackslashByte) {
  TempDir dir;
  dir.write("表/x.txt", "12");
  Session s(dir.path());
  std::string start;
  s.check([&] {
    start = current_dir;
    EXPECT_EQ(cells(46, 6, 8), "<DIR> 表");
  });
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(current_dir, start + sjis("表") + "\\");
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_EQ(cells(46, 6, 27), file_line("X.TXT", 2));
  });
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(current_dir, start);
    EXPECT_EQ(cells(46, 6, 8), "<DIR> 表");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// Paths far beyond the 130 and 82 bytes of old: listed, entered and opened.
TEST(FileSelector, DeepDirectoryBeyondTheOldLengths) {
  TempDir dir;
  std::string rel;
  for (int i = 0; i < 16; ++i) rel += "deepdir" + std::to_string(i % 10) + "/";
  dir.write(rel + "inner/prog.exe", "MZ");
  Session s(dir.path() / rel);
  s.check([&] { EXPECT_GT(current_dir.size(), 130u); });
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_EQ(current_dir.substr(current_dir.size() - 6), "INNER\\");
    EXPECT_EQ(cells(46, 6, 27), file_line("PROG.EXE", 2));
  });
  s.keys("{down}{down}{enter}").check([&] {
    EXPECT_GT(chosen_path.size(), 150u);
    EXPECT_EQ(chosen_path, current_dir + "PROG.EXE");
    EXPECT_EQ(cells(47, 12, 24), "該当ﾌｧｲﾙではありません！");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// 2003 entries: ".", "..", N0001.TXT ... N2000.TXT (entry k is N(k-2)) and
// the settings file. Pages start at entries 1, 20, ..., 1996.
TEST(FileSelector, AFolderOfTwoThousandFilesPagesToItsEnd) {
  TempDir dir;
  for (int i = 1; i <= 2000; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%04d.txt", i);
    dir.write(name, "");
  }
  Session s(dir.path());
  s.keys(repeat("u", 104)).check([&] {
    EXPECT_EQ(cells(46, 4, 9), "N1975.TXT");
    EXPECT_EQ(cells(46, 22, 9), "N1993.TXT");
  });
  // The last page, and further pages change nothing.
  s.keys(repeat("u", 5)).check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(46, 4, 9), "N1994.TXT");
    EXPECT_EQ(cells(46, 10, 9), "N2000.TXT");
    EXPECT_EQ(cells(46, 11, 27), kSettingsFileLine);
    EXPECT_EQ(cells(46, 12, 27), std::string(27, ' '));
  });
  s.keys(repeat("{down}", 9)).check([&] { EXPECT_EQ(bar_row(), 11); });
  s.keys("{up}{enter}").check([&] {
    EXPECT_EQ(chosen_path, current_dir + "N2000.TXT");
    EXPECT_EQ(cells(1, 1, 8), "ﾌｧｲﾙ名：");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileSelector, NoMemoryForAnEntryListsWhatItHas) {
  TempDir dir;
  make_files(dir, 4);  // and the settings file
  Session s(dir.path());
  // One byte short of this listing, then the same directory again.
  s.check([&] { s.machine().set_heap_limit(s.machine().heap_in_use() - 1); });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_EQ(cells(46, 9, 8), "F004.TXT");
    EXPECT_EQ(cells(46, 10, 27), std::string(27, ' '));
  });
  s.keys("{down}{down}{down}{down}{down}{down}").check([&] { EXPECT_EQ(bar_row(), 9); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(FileSelector, EntriesAreReleasedWithEveryListing) {
  TempDir dir;
  make_files(dir, 5);
  Session s(dir.path());
  size_t first = 0;
  s.check([&] { first = s.machine().heap_in_use(); });
  s.keys("{enter}").check([&] { EXPECT_EQ(s.machine().heap_in_use(), first); });
  s.keys("{down}{down}{down}{down}{down}{left}{left}{right}{right}{enter}{up}{enter}").check([&] {
    EXPECT_EQ(s.machine().heap_in_use(), first);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// The dots of the poet's corner of the graphic screen.
constexpr int kPoetLeft = 75, kPoetTop = 225, kPoetRight = 185, kPoetBottom = 340;
using Dots = std::vector<int>;

Dots poet_area(const pc98::Machine& m, int bottom = kPoetBottom) {
  Dots dots;
  for (int y = kPoetTop; y <= bottom; ++y)
    for (int x = kPoetLeft; x <= kPoetRight; ++x) dots.push_back(m.graphics.dot(x, y));
  return dots;
}

// The title screen with the given pictures drawn on a fresh machine.
template <typename Draw>
Dots rendered(Draw draw, int bottom = kPoetBottom) {
  pc98::reset_machine();
  text_init();
  graphics_init(1);
  lio_screen(3, 0, 0, 1);
  lio_cls();
  title_screen();
  draw();
  return poet_area(pc98::machine(), bottom);
}

// Each picture waits 0.3 s: the eleventh idle wait ends at 6.6 s.
TEST(FileSelector, IdlePoetDozesOffAndAKeyWakesHim) {
  TempDir dir;
  make_files(dir, 3);
  Session s(dir.path());
  Dots awake_seen, dozing_seen, bubble_seen, later_seen, q_seen, woken_seen;
  s.keys("{wait:6.5}").check([&] { awake_seen = poet_area(s.machine()); });
  s.keys("{wait:0.2}").check([&] { dozing_seen = poet_area(s.machine()); });
  s.keys("{wait:0.3}").check([&] { bubble_seen = poet_area(s.machine()); });
  s.keys("{wait:3}").check([&] {
    later_seen = poet_area(s.machine());
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(cells(60, 25, 12), "ファイル選択");
  });
  // The dozing picture came back at 10.2 s; q at 10.3 s starts it afresh, so
  // at 10.55 s there is still no bubble, and no credits are shown.
  s.keys("{wait:0.3}q{wait:0.25}").check([&] {
    q_seen = poet_area(s.machine());
    EXPECT_EQ(cells(23, 19, 10), std::string(10, ' '));
  });
  s.keys("{down}").check([&] {
    woken_seen = poet_area(s.machine(), 339);
    EXPECT_EQ(bar_row(), 5);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());

  const Dots awake = rendered([] {
    draw_poet(75, 225);
    draw_poet_detail(101, 257);
  });
  const Dots dozing = rendered([] {
    draw_poet(75, 225);
    draw_poet_detail(101, 257);
    draw_poet_dozing(75, 225);
  });
  const Dots bubble = rendered([] {
    draw_poet(75, 225);
    draw_poet_detail(101, 257);
    draw_poet_dozing(75, 225);
    draw_bubble(132, 278);
  });
  const Dots poet_only = rendered([] { draw_poet(75, 225); }, 339);
  ASSERT_NE(awake, dozing);
  ASSERT_NE(dozing, bubble);
  EXPECT_EQ(awake_seen, awake);
  EXPECT_EQ(dozing_seen, dozing);
  EXPECT_EQ(bubble_seen, bubble);
  EXPECT_EQ(later_seen, bubble);
  EXPECT_EQ(q_seen, dozing);
  EXPECT_EQ(woken_seen, poet_only);
}

TEST(FileSelector, HostNamesListAsDosNamesThatOpen) {
  TempDir dir;
  dir.write("a rather long name.exe", "1");
  dir.write("\xF0\x9F\x98\x80.exe", "22");
  dir.write("lower.exe", "333");
  dir.write("50%s%n.exe", "4444");  // a name is never a format
  dir.write("VELDOR.DEF", "");       // the settings file of every start directory
  const auto& listed = dos::dos_names_of(dir.str());
  std::vector<dos::DirName> names(listed.begin(), listed.end());
  std::sort(names.begin(), names.end(),
            [](const dos::DirName& a, const dos::DirName& b) { return a.dos < b.dos; });
  ASSERT_EQ(names.size(), 5u);
  EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                          [](const dos::DirName& n) { return n.dos == "LOWER.EXE"; }));
  Session s(dir.path());
  s.check([&] {
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_TRUE(dos::is_valid_83(names[i].dos)) << names[i].dos;
      long size = static_cast<long>(fs::file_size(dir.path() / names[i].host));
      EXPECT_EQ(cells(46, 6 + static_cast<int>(i), 27), file_line(utf8(names[i].dos), size));
    }
  });
  // Each one opens: the dispatch gets as far as refusing the program.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].dos == "VELDOR.DEF") continue;
    s.keys(repeat("{down}", 2 + static_cast<int>(i)) + "{enter}").check([&, i] {
      EXPECT_EQ(cells(47, 12, 24), "該当ﾌｧｲﾙではありません！") << names[i].host;
    });
    s.keys("{enter}");
  }
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

}  // namespace

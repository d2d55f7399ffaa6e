/*
 * Drives the shell's drive menu by scripted keys and checks the screen cells, colours and
 * current_dir after each step. A test first maps letters to host directories, then queues keys and
 * checks, and s.run() plays them in that order, so values captured by reference are filled in only
 * during the run. The menu opens with cursor left and enter, its bar on A:, and the tests differ
 * in the drive they pick and in whether it can be listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_state/run_paths.h"
#include "screen_cells.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

const std::string kThisDir = "このﾃﾞｨﾚｸﾄﾘ";

std::string downs(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "{down}";
  return out;
}

struct MenuCase {
  std::vector<char> mapped;  // letters given to --drive
  int count;                 // rows of the menu
};

class DriveMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(DriveMenu, OffersTheLettersInUseUpToO) {
  const MenuCase& c = GetParam();
  TempDir dir;
  Session s(dir.path());
  // The letters can share one directory because this test looks only at the menu and never opens a
  // drive.
  for (char letter : c.mapped) s.drive(letter, dir.str());
  s.keys("{left}{enter}").check([&] {
    for (int i = 1; i <= c.count; ++i) {
      // Entry i stands on row 3 + i, so A: is on row 4 and, with 15 entries, O: is on row 18.
      EXPECT_EQ(cells(70, 3 + i, 2), std::string(1, static_cast<char>('A' + i - 1)) + ":");
      EXPECT_EQ(attr_at(68, 3 + i), attr_of(0x22));
      EXPECT_EQ(attr_at(73, 3 + i), attr_of(0x22));
    }
    EXPECT_TRUE(painted(68, 73, 3, 0x22));
    EXPECT_TRUE(painted(68, 73, c.count + 4, 0x22));
    // The row below the frame must not have the menu colour, which proves that the menu has no
    // more than count entries.
    EXPECT_NE(attr_at(70, c.count + 5), attr_of(0x22));
    EXPECT_TRUE(painted(69, 72, 4, 0x26));
    EXPECT_TRUE(painted(69, 72, 5, 0x27));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// The highest mapped letter sets the length, gaps included: F alone gives A to F, six rows. Z
// would need 26, but the menu stops at O, the 15th.
INSTANTIATE_TEST_SUITE_P(Letters, DriveMenu,
                         ::testing::Values(MenuCase{{}, 3}, MenuCase{{'D'}, 4},
                                           MenuCase{{'F'}, 6}, MenuCase{{'D', 'Z'}, 15}),
                         [](const auto& info) {
                           std::string name = "mapped_";
                           for (char letter : info.param.mapped) name += letter;
                           return info.param.mapped.empty() ? name + "none" : name;
                         });

class FloppyDrive : public ::testing::TestWithParam<int> {};

TEST_P(FloppyDrive, WithoutMediumGivesTheNotReadyMessage) {
  const int drive = GetParam();
  const std::string letter(1, static_cast<char>('A' + drive - 1));
  TempDir dir;
  dir.write("poem.txt", "x");
  Session s(dir.path());
  std::string before;
  // Taken inside the script, once the shell has set its start directory; the later steps compare
  // against it to show that a failed change leaves it alone.
  s.check([&] { before = current_dir; });
  // The bar starts on A:, so drive 1 needs no cursor key and drive 2 needs one.
  s.keys("{left}{enter}" + downs(drive - 1) + "{enter}").check([&] {
    EXPECT_EQ(cells(47, 11, 24), "ドライブ  " + letter + " が準備されて");
    EXPECT_EQ(cells(47, 12, 10), "いません！");
    EXPECT_EQ(cells(47, 14, 24), "何かキーを押してください");
    EXPECT_EQ(attr_at(47, 11), attr_of(6));
    EXPECT_EQ(cells(46, 4, 28), std::string(28, ' '));
    EXPECT_EQ(cells(46, 10, 28), std::string(28, ' '));
    EXPECT_EQ(cells(68, 3, 6), std::string(6, ' '));  // the menu is closed
    EXPECT_EQ(current_dir, before);
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(current_dir, before);
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("いません！"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

INSTANTIATE_TEST_SUITE_P(AandB, FloppyDrive, ::testing::Values(1, 2), [](const auto& info) {
  return std::string(1, static_cast<char>('A' + info.param - 1));
});

TEST(Drives, CurrentDriveGoesToItsRoot) {
  TempDir dir;
  Session s(dir.path());
  s.keys("{left}{enter}{down}{down}{enter}").check([&] {
    EXPECT_EQ(current_dir, "C:\\");
    EXPECT_FALSE(s.screen_contains(kThisDir));
    // A root has no "." or ".." lines, so its first directory takes row 4.
    EXPECT_EQ(cells(46, 4, 6), "<DIR> ");
    EXPECT_TRUE(s.screen_contains("<DIR> ETC"));
    EXPECT_TRUE(painted(60, 71, 25, 0x26));  // a new listing: file choice active
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(Drives, MappedDriveListsItsDirectory) {
  TempDir dir, other;
  other.write("ku.txt", "abcd");
  Session s(dir.path());
  s.drive('D', other.str());
  // Cursor up on A: wraps to the last entry, which is D: because D is the highest mapped letter.
  s.keys("{left}{enter}{up}{enter}").check([&] {
    EXPECT_EQ(current_dir, "D:\\");
    EXPECT_EQ(cells(46, 4, 27), "KU.TXT               4 byte");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(Drives, MissingMappedDirectoryIsNotReady) {
  TempDir dir;
  Session s(dir.path());
  s.drive('D', (dir.path() / "nowhere").string());
  // The mapping itself puts D: in the menu; that its directory does not exist shows only when the
  // drive is chosen.
  s.keys("{left}{enter}{up}{enter}").check([&] {
    EXPECT_EQ(cells(47, 11, 24), "ドライブ  D が準備されて");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A letter below the last drive with nothing behind it counts as ready and
// lists nothing.
TEST(Drives, LetterWithoutDeviceListsNothing) {
  TempDir dir;
  Session s(dir.path());
  s.drive('F', dir.str());
  // Mapping F stretches the menu over E, and four steps down from A: land on that unmapped letter.
  s.keys("{left}{enter}" + downs(4) + "{enter}").check([&] {
    EXPECT_EQ(current_dir, "E:\\");
    EXPECT_EQ(cells(46, 4, 20), "ファイルがありません");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(Drives, NoMemoryForTheMenuLeavesTheDirectory) {
  TempDir dir;
  Session s(dir.path());
  std::string before;
  s.check([&] {
    before = current_dir;
    // Leaves 16 bytes free, too few for the menu window. Done in a check so that the first listing
    // is already in memory and only the menu fails.
    s.machine().set_heap_limit(s.machine().heap_in_use() + 16);
  });
  s.keys("{left}{enter}").check([&] {
    EXPECT_EQ(cells(47, 12, 22), "メモリが不足しています");
    EXPECT_FALSE(s.screen_contains("A:"));
  });
  s.keys("{enter}").check([&] {
    EXPECT_EQ(current_dir, before);
    EXPECT_EQ(cells(46, 4, 11), kThisDir);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

}  // namespace

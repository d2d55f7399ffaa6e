#include "tools/delete_haiku.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logs/collection_files.h"
#include "platform/dos/drives.h"
#include "platform/dos/fault_seam.h"
#include "platform/machine.h"
#include "shell/program_main.h"
#include "support/collection_text.h"
#include "support/disk_full.h"
#include "support/own_files_left.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "tools_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kHelp = "ｽﾍﾟｰｽ:削除俳句     Rup/Rdown↑↓:ｽｸﾛｰﾙ     CR:決定     ESC:中止      ";
const std::string kThisDir = "このﾃﾞｨﾚｸﾄﾘ";

// What the list shows for test haiku i: the first 25 characters, then the
// pen name in its brackets.
std::string shown(size_t i) {
  std::string text = haiku_head(i) + "の野をゆく人の影";
  for (int k = 0; k < 16; ++k) text += "　";
  return text + "【花子　　　】";
}

// Keys that mark the listed lines of `marks` from the first one down.
std::string marking(const std::set<size_t>& marks, size_t listed) {
  std::string keys;
  for (size_t i = 0; i < listed; ++i) keys += marks.count(i) ? "{space}{down}" : "{down}";
  return keys;
}

// The list of a 25-haiku collection from haiku `top` on row 3, haiku
// `selected` under the bar on `row`, nothing marked.
void expect_list(size_t top, size_t selected, int row) {
  for (int r = 3; r <= 22; ++r) {
    const size_t i = top + static_cast<size_t>(r - 3);
    if (i < 25) {
      EXPECT_EQ(screen_text(9, r, 2), haiku_head(i)) << "row " << r;
    } else {
      EXPECT_EQ(screen_text(9, r, 66), std::string(66, ' ')) << "row " << r;
    }
    EXPECT_TRUE(painted(9, 74, r, r == row ? 0x27 : 7)) << "row " << r;
  }
  EXPECT_EQ(screen_text(9, row, 2), haiku_head(selected));
}

TEST(DeleteHaiku, ListsEveryLineButTheHeaderAndTheEmptyLines) {
  TempDir dir;
  const std::string long_line = std::string(100, 'x') + "\r\n";
  dir.write(kCollection, collection_of({test_haiku(0), "GAZOU=SAKURA.KRC\r\n", test_haiku(1), "\r\n",
                                        "$$$$$\r\n", long_line, test_haiku(2)}));
  Session s(dir.path());
  s.keys(kOpenDeletion).check([&] {
    const std::vector<std::string> rows = {shown(0), "GAZOU=SAKURA.KRC", shown(1), "$$$$$",
                                           std::string(50, 'x'),  // the first 80 bytes of the long line
                                           std::string(20, 'x'), shown(2)};
    for (size_t k = 0; k < rows.size(); ++k) {
      const int r = 3 + static_cast<int>(k);
      EXPECT_EQ(screen_text(9, r, 66), rows[k] + std::string(66 - sjis(rows[k]).size(), ' ')) << r;
      EXPECT_TRUE(painted(9, 74, r, k == 0 ? 0x27 : 7)) << r;
    }
    for (int r : {1, 2, 10, 22, 23, 24}) EXPECT_EQ(screen_row(r), std::string(80, ' ')) << r;
    EXPECT_EQ(screen_text(1, 25, 11), std::string(11, ' '));
    EXPECT_EQ(screen_text(12, 25, 69), kHelp);
    // The panel of the message list behind the list.
    EXPECT_EQ(s.machine().graphics.dot(60, 29), 6);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(DeleteHaiku, CollectionWithoutHaikuReturnsAtOnce) {
  TempDir dir;
  const std::string header_only = collection_of({"\r\n"});
  dir.write(kCollection, header_only);
  Session s(dir.path());
  s.keys(kOpenDeletion).check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read(kCollection), header_only);
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

// A collection that cannot be read, or read to its end, is said so: a
// shorter list would offer less than it holds.
TEST(DeleteHaiku, ACollectionThatCannotBeReadIsSaidSo) {
  for (dos::DiskStep step : {dos::DiskStep::open, dos::DiskStep::read}) {
    SCOPED_TRACE(static_cast<int>(step));
    TempDir dir;
    dir.write(kCollection, test_collection(25));
    Session s(dir.path());
    // The collection menu, then its deletion item with the step failing.
    s.keys("{down}{down}{enter}{down}{down}{down}").check([&] {
      dos::set_disk_step_hook([step](dos::DiskStep s) { return s == step; });
    });
    s.keys("{enter}").check([&] {
      EXPECT_EQ(screen_text(47, 12, 22), "句集ﾌｧｲﾙが読めません！");
      dos::set_disk_step_hook(nullptr);
    });
    s.run();
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    EXPECT_EQ(dir.read(kCollection), test_collection(25));
  }
}

TEST(DeleteHaiku, MovingTheSelection) {
  struct Case {
    std::string keys;
    size_t top, selected;
    int row;
  };
  auto times = [](int n, const std::string& key) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
  };
  const Case cases[] = {
      {"", 0, 0, 3},
      {"{up}", 0, 0, 3},
      {"{down}{down}{up}", 0, 1, 4},
      {times(19, "{down}"), 0, 19, 22},
      {times(20, "{down}"), 1, 20, 22},                         // the list scrolls up
      {times(24, "{down}") + "{down}", 5, 24, 22},               // nothing past the last
      {times(20, "{down}") + times(19, "{up}"), 1, 1, 3},
      {times(20, "{down}") + times(20, "{up}"), 0, 0, 3},        // and down again
      {"u", 20, 20, 3},                                         // 20 on: haiku 20 to 24
      {"{down}{down}{down}{down}{down}u", 0, 5, 8},              // fewer than 20 follow
      {"u{down}{down}{down}{down}u", 20, 24, 7},                 // at the last
      {"ud", 0, 0, 3},
      {"u{down}{down}d", 2, 2, 3},                              // back 20, on row 3
      {"{down}{down}{down}d", 0, 0, 3},                         // at most to the first
      {"d", 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir dir;
    dir.write(kCollection, test_collection(25));
    Session s(dir.path());
    s.keys(kOpenDeletion).keys(c.keys).check([&] { expect_list(c.top, c.selected, c.row); });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
  }
}

TEST(DeleteHaiku, SpaceSwitchesTheRedMark) {
  TempDir dir;
  dir.write(kCollection, test_collection(25));
  std::string twenty_down, twenty_up;
  for (int i = 0; i < 20; ++i) twenty_down += "{down}", twenty_up += "{up}";
  Session s(dir.path());
  s.keys(kOpenDeletion).keys("{space}").check([&] { EXPECT_TRUE(painted(9, 74, 3, 0x22)); });
  s.keys("{down}").check([&] {
    EXPECT_TRUE(painted(9, 74, 3, 2));
    EXPECT_TRUE(painted(9, 74, 4, 0x27));
  });
  s.keys("{space}{space}").check([&] { EXPECT_TRUE(painted(9, 74, 4, 0x27)); });
  // The mark stays with its haiku when it scrolls away and back, and on a
  // page drawn afresh.
  s.keys("{up}" + twenty_down + twenty_up).check([&] {
    EXPECT_EQ(screen_text(9, 3, 2), haiku_head(0));
    EXPECT_TRUE(painted(9, 74, 3, 0x22));
    EXPECT_TRUE(painted(9, 74, 4, 7));
  });
  s.keys("ud{down}").check([&] {
    EXPECT_TRUE(painted(9, 74, 3, 2));
    EXPECT_TRUE(painted(9, 74, 4, 0x27));
    EXPECT_EQ(screen_text(12, 25, 69), kHelp);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A page drawn afresh writes each text in its mark's colour over the rows
// cleared in white: a marked row is red as far as its text goes.
TEST(DeleteHaiku, PageDrawnAfreshColoursOnlyTheTexts) {
  TempDir dir;
  dir.write(kCollection, test_collection(25));
  Session s(dir.path());
  // Haiku 1 marked, then the page from haiku 20 and again from haiku 0.
  s.keys(kOpenDeletion).keys("{down}{space}{up}ud").check([&] {
    EXPECT_EQ(screen_text(9, 4, 2), haiku_head(1));
    EXPECT_EQ(sjis(shown(1)).size(), 64u);
    EXPECT_TRUE(painted(1, 8, 4, 7));
    EXPECT_TRUE(painted(9, 72, 4, 2));  // its 64 bytes
    EXPECT_TRUE(painted(73, 80, 4, 7));
    EXPECT_TRUE(painted(9, 74, 3, 0x27));
    EXPECT_TRUE(painted(75, 80, 3, 7));
    for (int r = 5; r <= 22; ++r) EXPECT_TRUE(painted(1, 80, r, 7)) << r;
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST(DeleteHaiku, EscapeLeavesTheCollectionAsItWas) {
  TempDir dir;
  const std::string collection = test_collection(5);
  dir.write(kCollection, collection);
  Session s(dir.path());
  s.keys(kOpenDeletion).keys("{space}{down}{space}{esc}").check([&] {
    EXPECT_EQ(screen_text(46, 4, 11), kThisDir);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read(kCollection), collection);
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

TEST(DeleteHaiku, TheQuestionAndNo) {
  TempDir dir;
  const std::string collection = test_collection(5);
  dir.write(kCollection, collection);
  Session s(dir.path());
  s.keys(kOpenDeletion).keys("{space}{down}{enter}").check([&] {
    EXPECT_EQ(screen_text(1, 25, 78),
              "      赤色の俳句を削除します        よろしいですか？                          ");
    EXPECT_EQ(screen_text(56, 20, 18), "      は　い      ");
    EXPECT_EQ(screen_text(56, 21, 18), "      いいえ      ");
    EXPECT_TRUE(painted(56, 73, 20, 0x26));
    EXPECT_TRUE(painted(56, 73, 21, 0x27));
    EXPECT_TRUE(painted(55, 74, 19, 0x22));  // the band
  });
  // " いいえ ": back to the list with the marks as they were.
  s.keys("{down}{enter}").check([&] {
    EXPECT_EQ(screen_text(12, 25, 69), kHelp);
    EXPECT_TRUE(painted(9, 74, 3, 2));
    EXPECT_TRUE(painted(9, 74, 4, 0x27));
    EXPECT_EQ(dir.read(kCollection), collection);
  });
  // Haiku 1 marked, haiku 0 unmarked again, and " は　い ".
  s.keys("{space}{up}{space}{enter}{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read(kCollection), collection_of({test_haiku(0), test_haiku(2), test_haiku(3), test_haiku(4)}));
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

// The collection after a deletion: the marked lines gone, every other line
// byte for byte, header and empty lines always kept.
TEST(DeleteHaiku, DeletesTheMarkedLinesAndKeepsEveryOtherByte) {
  const std::vector<std::string> lines = {test_haiku(0), "GAZOU=SAKURA.KRC\r\n", test_haiku(1), "\r\n",
                                          "$$$$$\r\n",    test_haiku(2),          "\r\n",      test_haiku(3)};
  // The listed lines, by their place in `lines`.
  const std::vector<size_t> listed = {0, 1, 2, 4, 5, 7};
  const std::set<size_t> cases[] = {{}, {1, 2}, {0, 3, 5}, {0, 1, 2, 3, 4, 5}};
  for (const std::set<size_t>& marks : cases) {
    SCOPED_TRACE(marks.size());
    TempDir dir;
    dir.write(kCollection, collection_of(lines));
    Session s(dir.path());
    s.keys(kOpenDeletion).keys(marking(marks, listed.size())).keys("{enter}{enter}");
    s.check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
    s.run();
    EXPECT_TRUE(s.ended_by_script());
    std::vector<std::string> kept;
    for (size_t k = 0; k < lines.size(); ++k) {
      bool gone = false;
      for (size_t m : marks) gone = gone || listed[m] == k;
      if (!gone) kept.push_back(lines[k]);
    }
    EXPECT_EQ(utf8(dir.read(kCollection)), utf8(collection_of(kept)));
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

// The tables grow with the collection.
TEST(DeleteHaiku, MoreThanAThousandHaiku) {
  TempDir dir;
  dir.write(kCollection, test_collection(1200));
  std::string keys;
  for (int i = 0; i < 55; ++i) keys += "u";
  Session s(dir.path());
  s.keys(kOpenDeletion).keys(keys).check([&] { EXPECT_EQ(screen_text(9, 3, 2), haiku_head(1100)); });
  s.keys("{down}{space}{enter}{enter}");
  s.run();
  std::vector<std::string> kept;
  for (size_t i = 0; i < 1200; ++i)
    if (i != 1101) kept.push_back(test_haiku(i));
  EXPECT_EQ(dir.read(kCollection), collection_of(kept));
}

// A collection in a directory below: the work file in the program's own
// directory takes the collection's name there.
TEST(DeleteHaiku, CollectionInADirectoryBelow) {
  TempDir dir;
  dir.write("SUB/" + kCollection, test_collection(3));
  Session s(dir.path());
  s.keys("{down}{down}{enter}").keys(kOpenDeletion).keys("{space}{enter}{enter}");
  s.run();
  EXPECT_EQ(dir.read("SUB/" + kCollection), collection_of({test_haiku(1), test_haiku(2)}));
  EXPECT_EQ(own_files_left(dir.path()), 0u);
  EXPECT_EQ(own_files_left(dir.path() / "SUB"), 0u);
}

// The work file of the program of old's deletion is the user's now: the
// deletion leaves it alone, and the gathering never takes it for an
// extraction file.
TEST(DeleteHaiku, WorkFileLeftBehind) {
  TempDir dir;
  const std::string stale = test_collection(4);
  dir.write("TMP.$$$", stale);
  dir.write("91年06月.$$$", sjis(test_haiku(7)));
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.str());
  gather_extractions();
  EXPECT_EQ(dir.read("TMP.$$$"), stale);
  EXPECT_FALSE(fs::exists(dir.path() / "TMP.HIK"));
  EXPECT_TRUE(fs::exists(dir.path() / "91年06月.HIK"));
  EXPECT_FALSE(fs::exists(dir.path() / "91年06月.$$$"));

  dir.write(kCollection, test_collection(2));
  Session s(dir.path());
  s.keys(kOpenDeletion).keys("{space}{enter}{enter}");
  s.run();
  EXPECT_EQ(dir.read(kCollection), collection_of({test_haiku(1)}));
  EXPECT_EQ(dir.read("TMP.$$$"), stale);
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

// A rewrite that cannot be finished, would drop what stands after an
// end-of-file mark, or finds the collection changed since it was listed,
// leaves the collection as it is, leaves no work file, and says so.
TEST(DeleteHaiku, RewriteThatFails) {
  enum Fault { rename_refused, disk_full, work_file_not_made, bytes_after_eof_mark, changed_meanwhile };
  for (Fault fault : {rename_refused, disk_full, work_file_not_made, bytes_after_eof_mark, changed_meanwhile}) {
    SCOPED_TRACE(fault);
    TempDir dir;
    std::string collection = test_collection(25);
    if (fault == bytes_after_eof_mark) collection += "\x1A" + sjis(test_haiku(30));
    dir.write(kCollection, collection);
    if (fault == rename_refused) fs::permissions(dir.path() / kCollection, fs::perms::owner_read);
    if (fault == work_file_not_made) dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::create; });
    std::optional<DiskFull> full;
    if (fault == disk_full) full.emplace(1000);
    const std::string changed = test_collection(3);

    Session s(dir.path());
    s.keys(kOpenDeletion).keys("{space}{down}{space}");
    if (fault == changed_meanwhile) s.check([&] { dir.write(kCollection, changed); });
    s.keys("{enter}{enter}").check([&] {
      const char* why = fault == bytes_after_eof_mark ? " 途中に EOF(1AH) があります  削除はしていません  何かキーを押してください       "
                        : fault == changed_meanwhile ? " 句集ﾌｧｲﾙが変わっています  削除はしていません  何かキーを押してください         "
                                                     : " 句集ﾌｧｲﾙが書けません！  削除はしていません  何かキーを押してください           ";
      EXPECT_EQ(screen_text(1, 25, 80), why);
      EXPECT_EQ(screen_colour(2, 25), 6);
    });
    s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
    s.run();
    full.reset();
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    EXPECT_EQ(dir.read(kCollection), fault == changed_meanwhile ? changed : collection);
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

}  // namespace

#include "tools/shuffle_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/fault_seam.h"
#include "support/collection_text.h"
#include "support/disk_full.h"
#include "support/own_files_left.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "tools_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kThisDir = "このﾃﾞｨﾚｸﾄﾘ";

// Seven haiku whose heads あ..き (rising byte values) stand in the file in
// the order D G B F E C A.
const std::string kHeads = "あいうえおかき";
std::string head(char letter) { return kHeads.substr(static_cast<size_t>(letter - 'A') * 3, 3); }
std::string letter_haiku(char letter) { return head(letter) + "の野をゆく人の影"; }

std::string padded(const std::string& text, size_t chars) {
  std::string out = text;
  for (size_t n = sjis(text).size() / 2; n < chars; ++n) out += "　";
  return out;
}

// A line of the shuffled file (UTF-8, CR LF) with the number and the
// haiku field.
std::string numbered(int number, const std::string& field) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "(%3d) ", number);
  return prefix + field + "\r\n";
}

pc98::DateTime at_second(int second) { return {1991, 5, 12, 21, 0, second, 0}; }

// Runs the shuffle with the menu item `item` at `second` on the clock and
// returns the shuffled file as UTF-8.
std::string shuffle(TempDir& dir, int item, int second = 0) {
  std::string keys(kOpenShuffle);
  for (int i = 1; i < item; ++i) keys += "{down}";
  Session s(dir.path());
  s.clock(at_second(second)).keys(keys + "{enter}").check([&] {
    if (item == 4) return;
    EXPECT_EQ(screen_text(46, 12, 28), " かき混ぜﾌｧｲﾙ出力完了！！   ");
    EXPECT_EQ(screen_text(47, 14, 24), "何かキーを押してください");
  });
  s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(own_files_left(dir.path()), 0u);
  return utf8(dir.read(kShuffled));
}

TEST(ShuffleFile, TheFormatMenu) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  Session s(dir.path());
  s.keys(kOpenShuffle).check([&] {
    const char* const items[] = {"  番号と俳号付加", "  番号のみ　付加", "  俳号のみ　付加", "  中　　　　　止"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen_text(51, 18 + i, 16), items[i]);
    EXPECT_TRUE(painted(51, 68, 18, 0x26));
    EXPECT_TRUE(painted(51, 68, 19, 0x27));
    EXPECT_TRUE(painted(50, 69, 17, 0x22));
  });
  s.run();
}

// The order is the sort's at the offset the clock's seconds give: tens of
// seconds 0 orders the haiku by their first three characters.
TEST(ShuffleFile, OrderFollowsTheClock) {
  struct Case {
    int second;
    const char* order;
  };
  const Case cases[] = {{0, "ABCDEFG"},  {9, "ABCDEFG"},  {10, "GEFCBDA"}, {25, "DEFGBCA"},
                        {39, "DFBGECA"}, {42, "BGDFECA"}, {59, "GDBFECA"}};
  std::vector<std::string> lines;
  for (char c : std::string("DGBFECA")) lines.push_back(haiku_line(letter_haiku(c), "花子"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    TempDir dir;
    dir.write(kCollection, collection_of(lines));
    std::string expected;
    for (int k = 0; k < 7; ++k) expected += numbered(k + 1, padded(letter_haiku(c.order[k]), 27));
    EXPECT_EQ(shuffle(dir, 2, c.second), expected);
  }
}

// Empty lines, the header and picture tags are passed over; page breaks and
// short lines are taken; lines alike in their first three characters keep
// their order.
TEST(ShuffleFile, TheLinesItTakes) {
  TempDir dir;
  dir.write(kCollection,
            collection_of({"GAZOU=SAKURA.KRC\r\n", haiku_line("春の野は光に満ちてひばり鳴く", "月舟"), "\r\n",
                           "$$$$$\r\n", "ab\r\n", haiku_line("春の野が霞の奥に続きけり", "野分")}));
  const std::string expected = numbered(1, "$$$$$") + numbered(2, "ab") +
                               numbered(3, padded("春の野は光に満ちてひばり鳴く", 27) + "月舟　　　") +
                               numbered(4, padded("春の野が霞の奥に続きけり", 27) + "野分　　　");
  EXPECT_EQ(shuffle(dir, 1), expected);
}

// One haiku, in each format: bytes 0-53 and 67-76 of its line.
TEST(ShuffleFile, TheThreeFormats) {
  const std::string haiku = padded("若葉して窓の明るき朝餉かな", 27);
  const std::string pen = "花野子　　";
  const std::string expected[] = {"(  1) " + haiku + pen + "\r\n", "(  1) " + haiku + "\r\n",
                                  "　　　" + haiku + pen + "\r\n"};
  for (int item = 1; item <= 4; ++item) {
    SCOPED_TRACE(item);
    TempDir dir;
    dir.write(kCollection, collection_of({haiku_line("若葉して窓の明るき朝餉かな", "花野子")}));
    const std::string written = shuffle(dir, item);
    if (item == 4) {
      EXPECT_FALSE(fs::exists(dir.path() / kShuffled));
    } else {
      EXPECT_EQ(written, expected[item - 1]);
    }
  }
}

// Numbers keep three places up to 999 and widen after; the table grows
// past a thousand haiku.
TEST(ShuffleFile, MoreThanAThousandHaiku) {
  TempDir dir;
  dir.write(kCollection, test_collection(1200));
  const std::string mal = shuffle(dir, 2);
  size_t lines = 0;
  for (char c : mal) lines += c == '\n';
  EXPECT_EQ(lines, 1200u);
  EXPECT_NE(mal.find("(999) "), std::string::npos);
  EXPECT_NE(mal.find("\n(1000) "), std::string::npos);
  EXPECT_NE(mal.find("\n(1200) "), std::string::npos);
}

TEST(ShuffleFile, AnOlderFileIsReplaced) {
  TempDir dir;
  dir.write(kCollection, test_collection(2));
  dir.write(kShuffled, std::string(5000, 'x'));
  // 夏 (0x89 0xC4) before 春 (0x8F 0x74).
  EXPECT_EQ(shuffle(dir, 2), numbered(1, padded(haiku_head(1) + "の野をゆく人の影", 27)) +
                                 numbered(2, padded(haiku_head(0) + "の野をゆく人の影", 27)));
}

TEST(ShuffleFile, NoHaikuWritesNothing) {
  TempDir dir;
  dir.write(kCollection, collection_of({"GAZOU=SAKURA.KRC\r\n", "\r\n"}));
  Session s(dir.path());
  s.keys(kOpenShuffle).keys("{enter}").check([&] {
    EXPECT_EQ(screen_text(46, 4, 11), kThisDir);
    EXPECT_FALSE(s.screen_contains("かき混ぜ"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_FALSE(fs::exists(dir.path() / kShuffled));
}

// A write that fails keeps the older file whole, leaves no work file and
// is never reported as done.
TEST(ShuffleFile, WriteThatFails) {
  enum Fault { disk_full, read_only, directory, work_not_made };
  const std::string older = "an older list\r\n";
  for (Fault fault : {disk_full, read_only, directory, work_not_made}) {
    SCOPED_TRACE(fault);
    TempDir dir;
    dir.write(kCollection, test_collection(30));
    if (fault == directory) {
      fs::create_directory(dir.path() / kShuffled);
    } else {
      dir.write(kShuffled, older);
    }
    if (fault == read_only) fs::permissions(dir.path() / kShuffled, fs::perms::owner_read);
    if (fault == work_not_made) dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::create; });
    std::optional<DiskFull> full;
    if (fault == disk_full) full.emplace(1000);

    Session s(dir.path());
    s.keys(fault == directory ? "{down}" : "");  // directories come first
    s.keys(kOpenShuffle).keys("{enter}").check([&] {
      EXPECT_FALSE(s.screen_contains("完了"));
      EXPECT_EQ(screen_text(47, 12, 26), "かき混ぜﾌｧｲﾙが書けません！");
      EXPECT_EQ(screen_colour(47, 12), 6);
      EXPECT_EQ(screen_text(47, 14, 24), "何かキーを押してください");
    });
    s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
    s.run();
    full.reset();
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    if (fault == directory) {
      EXPECT_TRUE(fs::is_empty(dir.path() / kShuffled));
    } else {
      EXPECT_EQ(dir.read(kShuffled), older);
    }
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

// A collection that cannot be opened, or read to its end, gives no list.
TEST(ShuffleFile, ACollectionThatCannotBeReadGivesNoList) {
  const struct {
    dos::DiskStep step;
    std::string keys;  // after the item
    std::string said;
  } cases[] = {
      {dos::DiskStep::open, "", "句集ﾌｧｲﾙが読めません！"},
      {dos::DiskStep::read, "{enter}", "かき混ぜﾌｧｲﾙが書けません！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    TempDir dir;
    dir.write(kCollection, test_collection(30));
    Session s(dir.path());
    // The collection menu on its shuffle item, then the item with the step failing.
    s.keys("{down}{down}{enter}{down}{down}{down}{down}").check([&] {
      dos::set_disk_step_hook([&](dos::DiskStep step) { return step == c.step; });
    });
    s.keys("{enter}").keys(c.keys).check([&] {
      EXPECT_TRUE(s.screen_contains(c.said));
      dos::set_disk_step_hook(nullptr);
    });
    s.run();
    dos::set_disk_step_hook(nullptr);
    EXPECT_TRUE(s.ended_by_script());
    EXPECT_FALSE(fs::exists(dir.path() / kShuffled));
  }
}

// Memory for the entries that runs out: no list with haiku missing.
TEST(ShuffleFile, MemoryThatRunsOut) {
  TempDir dir;
  dir.write(kCollection, test_collection(200));
  dir.write(kShuffled, "older\r\n");
  size_t at_menu = 0;
  {
    Session measure(dir.path());
    measure.keys(kOpenShuffle).check([&] { at_menu = measure.machine().heap_in_use(); });
    measure.run();
  }
  ASSERT_GT(at_menu, 0u);
  // Room for the collection menu's larger window, and for a few dozen
  // entries once the format menu has closed.
  Session s(dir.path());
  s.heap_limit(at_menu + 200).keys(kOpenShuffle).keys("{enter}").check([&] {
    EXPECT_EQ(screen_text(47, 12, 22), "メモリが不足しています");
  });
  s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), kThisDir); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read(kShuffled), "older\r\n");
}

}  // namespace

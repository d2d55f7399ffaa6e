#include "vertical/vertical_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/fault_seam.h"
#include "support/disk_full.h"
#include "support/own_files_left.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"
#include "vertical_session.h"

namespace {

namespace fs = std::filesystem;

const std::string kBlankLine = std::string(73, ' ') + "\r\n";
constexpr size_t kPageBytes = 23 * 75;

std::string separator(int page) {
  std::string dots;
  for (int i = 0; i < 17; ++i) dots += "\x81\x63";
  char number[8];
  std::snprintf(number, sizeof number, " %3d ", page);
  return dots + number + dots + "\r\n";
}

// The 21 grid lines of page n (from 1) of a .TTE, each with its CR LF;
// empty when the file has no such page or the page is not framed by its
// blank line and its separator.
std::vector<std::string> grid_lines(const std::string& tte, int n) {
  const size_t at = static_cast<size_t>(n - 1) * kPageBytes;
  if (tte.size() < at + kPageBytes) return {};
  if (tte.substr(at, 75) != kBlankLine || tte.substr(at + 22 * 75, 75) != separator(n)) return {};
  std::vector<std::string> lines;
  for (size_t r = 1; r <= 21; ++r) lines.push_back(tte.substr(at + r * 75, 75));
  return lines;
}

void expect_done_message() {
  EXPECT_EQ(screen_text(46, 12, 28), " 縦ﾌｧｲﾙ出力が完了しました   ");
  EXPECT_EQ(screen_text(46, 14, 28), " 何かキーを押してください   ");
  for (int row = 4; row <= 22; ++row) {
    if (row != 12 && row != 14) {
      EXPECT_EQ(screen_text(46, row, 28), std::string(28, ' ')) << row;
    }
  }
}

TEST(VerticalExport, EmptyCollectionIsOneBlankPage) {
  TempDir dir;
  dir.write(kCollection, "");
  Session s(dir.path());
  s.keys(kOpenExport).check([&] { expect_done_message(); });
  s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), "このﾃﾞｨﾚｸﾄﾘ"); });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  std::string expected = kBlankLine;
  for (int r = 0; r < 21; ++r) expected += kBlankLine;
  expected += separator(1);
  EXPECT_EQ(dir.read(kExport), expected);
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

// The title, an empty line and six haiku: one page, the title's 【 at the
// head of the first column, each haiku's two columns after a blank one.
TEST(VerticalExport, SixHaikuOnOnePage) {
  TempDir dir;
  dir.write(kCollection, test_collection(6));
  Session s(dir.path());
  s.keys(kOpenExport).check([&] { expect_done_message(); });
  s.run();
  const std::string tte = dir.read(kExport);
  ASSERT_EQ(tte.size(), kPageBytes);
  const std::vector<std::string> lines = grid_lines(tte, 1);
  ASSERT_EQ(lines.size(), 21u);

  std::string first = std::string(73, ' ') + "\r\n";
  first.replace(71, 2, "\xEB\xDA");
  const int heads[] = {65, 59, 53, 47, 35, 29};
  for (size_t i = 0; i < 6; ++i) {
    first.replace(static_cast<size_t>(heads[i]), 2, sjis(haiku_head(i)));
    first.replace(static_cast<size_t>(heads[i] - 3), 2, "\x81\x40");  // the second column's filler
  }
  EXPECT_EQ(lines[0], first);
  EXPECT_EQ(lines[0].substr(0, 27), std::string(26, ' ') + "\x81");
}

// The export holds every page the viewer counts and shows, byte for byte.
// A text that ends where a page fills has no blank page after it; a blank
// page that markers make inside is a page.
TEST(VerticalExport, SamePagesAsTheViewer) {
  struct Case {
    const char* what;
    std::string collection;
    int pages;
    int blank;  // the blank page, or 0
  };
  const std::string markers = "$$$$$\r\n$$$$$\r\n";
  const Case cases[] = {
      {"empty", "", 1, 1},
      {"1 haiku", test_collection(1), 1, 0},
      {"9 haiku, one full page", test_collection(9), 1, 0},
      {"10 haiku", test_collection(10), 2, 0},
      {"19 haiku, two full pages", test_collection(19), 2, 0},
      {"25 haiku", test_collection(25), 3, 0},
      {"29 haiku, three full pages", test_collection(29), 3, 0},
      {"a page of markers inside", test_collection(3) + markers + markers + test_collection(1) + markers + markers,
       3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write(kCollection, c.collection);
    Session exporting(dir.path());
    exporting.keys(kOpenExport);
    exporting.run();
    const std::string tte = dir.read(kExport);
    EXPECT_EQ(tte.size(), static_cast<size_t>(c.pages) * kPageBytes);
    for (int n = 1; n <= c.pages; ++n)
      EXPECT_EQ(grid_lines(tte, n) == std::vector<std::string>(21, kBlankLine), n == c.blank) << n;

    Session viewing(dir.path());
    viewing.keys(kOpenViewer);
    for (int n = 1; n <= c.pages; ++n) {
      if (n > 1) viewing.keys("u");
      viewing.check([&, n] {
        EXPECT_EQ(screen_text(8, 25, 15), page_line(n, c.pages));
        const std::vector<std::string> lines = grid_lines(tte, n);
        ASSERT_EQ(lines.size(), 21u) << "page " << n;
        for (int row = 3; row <= 23; ++row)
          EXPECT_EQ(screen_bytes(1, row, 73) + "\r\n", lines[static_cast<size_t>(row - 3)]) << n << "," << row;
      });
    }
    viewing.run();
    EXPECT_TRUE(viewing.ended_by_script());
  }
}

// Past page 999 the number widens the separator by a byte.
TEST(VerticalExport, PageNumbersPastNineHundredNinetyNine) {
  TempDir dir;
  dir.write(kCollection, test_collection(10000));  // 9 + 999 * 10 + 1 haiku: 1001 pages
  Session s(dir.path());
  s.keys(kOpenExport);
  s.run();
  const std::string tte = dir.read(kExport);
  EXPECT_EQ(tte.size(), 1001 * kPageBytes + 2);
  EXPECT_EQ(tte.substr(999 * kPageBytes - 75, 75), separator(999));
  EXPECT_EQ(tte.substr(1000 * kPageBytes - 75, 76), separator(1000));
  EXPECT_EQ(separator(1000).size(), 76u);
  EXPECT_EQ(tte.substr(tte.size() - 76), separator(1001));
}

TEST(VerticalExport, ExportingAgainLeavesOnlyTheNewResult) {
  TempDir dir;
  dir.write(kCollection, test_collection(10));
  dir.write(kExport, std::string(10000, 'x'));
  Session s(dir.path());
  s.keys(kOpenExport).check([&] {
    EXPECT_EQ(dir.read(kExport).size(), 2 * kPageBytes);
    dir.write(kCollection, "");
  });
  s.keys("{enter}").keys(kOpenExport).check([&] { expect_done_message(); });
  s.run();
  const std::string tte = dir.read(kExport);
  EXPECT_EQ(tte.size(), kPageBytes);
  EXPECT_EQ(grid_lines(tte, 1), std::vector<std::string>(21, kBlankLine));
}

// The export goes to the directory the program started in, wherever the
// collection lies.
TEST(VerticalExport, WrittenIntoTheStartDirectory) {
  TempDir dir;
  dir.write("SUB/" + kCollection, test_collection(3));
  Session s(dir.path());
  s.keys("{down}{down}{enter}").keys(kOpenExport).check([&] { expect_done_message(); });
  s.run();
  EXPECT_EQ(dir.read(kExport).size(), kPageBytes);
  EXPECT_FALSE(fs::exists(dir.path() / "SUB" / kExport));
}

// A write that fails keeps the older export whole, leaves no work file,
// and is never reported as done.
TEST(VerticalExport, WriteThatFails) {
  enum Fault { disk_full, read_only, directory };
  const std::string old_export = "an older export\r\n";
  for (Fault fault : {disk_full, read_only, directory}) {
    SCOPED_TRACE(fault);
    TempDir dir;
    dir.write(kCollection, test_collection(10));
    dir.write("VELDOR.DEF", settings_file(15, 14, 12, 0));
    if (fault == directory) {
      fs::create_directory(dir.path() / kExport);
    } else {
      dir.write(kExport, old_export);
    }
    if (fault == read_only) fs::permissions(dir.path() / kExport, fs::perms::owner_read);
    std::optional<DiskFull> full;
    if (fault == disk_full) full.emplace(1000);

    Session s(dir.path());
    s.keys(fault == directory ? "{down}" : "");  // a directory is listed before the files
    s.keys(kOpenExport).check([&] {
      EXPECT_FALSE(s.screen_contains("完了"));
      EXPECT_EQ(screen_text(47, 12, 20), "縦ﾌｧｲﾙが書けません！");
      EXPECT_EQ(screen_text(47, 14, 24), "何かキーを押してください");
    });
    s.keys("{enter}").check([&] { EXPECT_EQ(screen_text(46, 4, 11), "このﾃﾞｨﾚｸﾄﾘ"); });
    s.run();
    full.reset();
    EXPECT_TRUE(s.ended_by_script());
    if (fault == directory) {
      EXPECT_TRUE(fs::is_empty(dir.path() / kExport));
    } else {
      EXPECT_EQ(dir.read(kExport), old_export);
    }
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

// A work file that cannot even be made: nothing is written, and the user
// is told. A user's file with the old work file's name is no obstacle.
TEST(VerticalExport, WorkFileThatCannotBeMade) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  dir.write(kExport, "older\r\n");
  dos::set_disk_step_hook([](dos::DiskStep step) { return step == dos::DiskStep::create; });
  Session s(dir.path());
  s.keys(kOpenExport).check([&] { EXPECT_EQ(screen_text(47, 12, 20), "縦ﾌｧｲﾙが書けません！"); });
  s.run();
  dos::set_disk_step_hook(nullptr);
  EXPECT_EQ(dir.read(kExport), "older\r\n");
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

TEST(VerticalExport, AUsersFileWithTheOldWorkNameIsNoObstacle) {
  TempDir dir;
  dir.write(kCollection, test_collection(3));
  dir.write("91年05月.TT#", "mine\r\n");
  fs::permissions(dir.path() / "91年05月.TT#", fs::perms::owner_read);
  Session s(dir.path());
  s.keys(kOpenExport).check([&] { expect_done_message(); });
  s.run();
  EXPECT_EQ(dir.read("91年05月.TT#"), "mine\r\n");
  EXPECT_TRUE(fs::exists(dir.path() / kExport));
}

}  // namespace

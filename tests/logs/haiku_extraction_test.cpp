// The haiku scans of a log and the extraction files they append to, with
// no screen: each haiku handed on with its month, a scan that stops when
// told, a failed write told once, a kill that leaves whole lines only.
#include "logs/haiku_extraction.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "logs/log_parser.h"
#include "platform/dos/fault_seam.h"
#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/own_files_left.h"

namespace {

class HaikuScan : public LogsTest {
 protected:
  void SetUp() override {
    LogsTest::SetUp();
    write_sjis("LOG.TXT", kTwoMonthsLog);
  }
  // Haiku text and month, UTF-8, as the scan hands them on, at most `limit`.
  std::vector<std::string> scanned(size_t limit = 100) {
    std::vector<std::string> found;
    EXPECT_TRUE(scan_haiku("LOG.TXT", [&](const HaikuEntry& entry, const std::string& month) {
      found.push_back(utf8(month) + " " + utf8(entry.haiku_text));
      return found.size() < limit;
    }));
    return found;
  }
};

TEST_F(HaikuScan, EveryHaikuOfADatedMessageComesWithItsMonth) {
  const std::vector<std::string> all = {"91年05月 若葉して窓の明るき朝餉かな",
                                        "91年05月 田を植ゑて水の匂ひの夕べかな",
                                        "91年06月 紫陽花の色かはりゆく雨の朝"};
  EXPECT_EQ(scanned(), all);
  EXPECT_EQ(scanned(2), std::vector<std::string>(all.begin(), all.begin() + 2));
  EXPECT_FALSE(scan_haiku("MISSING.TXT", [](const HaikuEntry&, const std::string&) { return true; }));
}

TEST_F(HaikuScan, AMessageEndsAtTheLineThatEndsIt) {
  dos::File log;
  ASSERT_TRUE(log.open("LOG.TXT", "r"));
  log_parse_messages(log);
  ASSERT_EQ(message_count, 2);
  std::vector<std::string> found;
  scan_message_haiku(log, position_table[1], [&](const HaikuEntry& entry) {
    found.push_back(utf8(entry.haiku_text));
    return true;
  });
  EXPECT_EQ(found, (std::vector<std::string>{"若葉して窓の明るき朝餉かな", "田を植ゑて水の匂ひの夕べかな"}));
  found.clear();
  scan_message_haiku(log, position_table[1], [&](const HaikuEntry& entry) {
    found.push_back(utf8(entry.haiku_text));
    return false;
  });
  EXPECT_EQ(found.size(), 1u);
  log_release();
}

TEST_F(HaikuScan, AppendingCountsWhatWasWrittenAndTellsAFailureOnce) {
  int told = 0;
  AppendReport report = append_log_haiku("LOG.TXT", [&] { ++told; });
  EXPECT_EQ(report.written, 3);
  EXPECT_FALSE(report.failed);
  EXPECT_EQ(read_utf8("91年06月.$$$"), haiku_line("紫陽花の色かはりゆく雨の朝", "花野子"));

  std::filesystem::remove(dir.path() / "91年05月.$$$");
  std::filesystem::create_directory(dir.path() / "91年05月.$$$");
  report = append_log_haiku("LOG.TXT", [&] { ++told; });
  EXPECT_EQ(report.written, 1);
  EXPECT_TRUE(report.failed);
  EXPECT_EQ(told, 1);
}

// A scan killed at any write leaves no extraction line behind, so running
// it again gives each haiku once.
TEST_F(HaikuScan, AKilledScanLeavesNothingAndARunAgainGivesEachHaikuOnce) {
  const char* kHaiku[] = {"若葉して窓の明るき朝餉かな", "紫陽花の色かはりゆく雨の朝"};
  std::string log;
  for (int i = 0; i < 1500; ++i)
    log += std::string("#0001 (TAROU01)   91/0") + (i % 2 ? "6" : "5") + "/14    21:05:33\n" +
           "　　　　　" + kHaiku[i % 2] + "　花野子\n";
  write_sjis("LOG.TXT", log);
  const std::string line[] = {sjis(haiku_line(kHaiku[0], "花野子")), sjis(haiku_line(kHaiku[1], "花野子"))};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    for (const char* name : {"91年05月.$$$", "91年06月.$$$"}) std::filesystem::remove(dir.path() / name);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int writes = 0;
      dos::set_disk_step_hook([&](dos::DiskStep step) {
        if (step == dos::DiskStep::write && writes++ == k) ::kill(::getpid(), SIGKILL);
        return false;
      });
      append_log_haiku("LOG.TXT");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    for (const char* name : {"91年05月.$$$", "91年06月.$$$"}) EXPECT_FALSE(file_exists(name)) << name;
    EXPECT_EQ(append_log_haiku("LOG.TXT").written, 1500);
    for (int month = 0; month < 2; ++month) {
      std::string once;
      for (int i = 0; i < 750; ++i) once += line[month];
      EXPECT_EQ(dir.read(month ? "91年06月.$$$" : "91年05月.$$$"), once);
    }
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

}  // namespace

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
#include "platform/dos/folder_lock.h"
#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/disk_full.h"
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
    EXPECT_EQ(scan_haiku("LOG.TXT", [&](const HaikuEntry& entry, const std::string& month) {
      found.push_back(utf8(month) + " " + utf8(entry.haiku_text));
      return found.size() < limit;
    }), LogScan::read);
    return found;
  }
};

TEST_F(HaikuScan, EveryHaikuOfADatedMessageComesWithItsMonth) {
  const std::vector<std::string> all = {"91年05月 若葉して窓の明るき朝餉かな",
                                        "91年05月 田を植ゑて水の匂ひの夕べかな",
                                        "91年06月 紫陽花の色かはりゆく雨の朝"};
  EXPECT_EQ(scanned(), all);
  EXPECT_EQ(scanned(2), std::vector<std::string>(all.begin(), all.begin() + 2));
  EXPECT_EQ(scan_haiku("MISSING.TXT", [](const HaikuEntry&, const std::string&) { return true; }),
            LogScan::not_opened);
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

TEST_F(HaikuScan, AppendingCountsWhatWasWrittenAndAFailureEndsTheScan) {
  AppendReport report = append_log_haiku("LOG.TXT");
  EXPECT_EQ(report.written, 3);
  EXPECT_FALSE(report.failed);
  EXPECT_EQ(read_utf8("91年06月.$$$"), haiku_line("紫陽花の色かはりゆく雨の朝", "花野子"));

  // The June file cannot take lines: May's two, met before, are kept.
  std::filesystem::remove(dir.path() / "91年05月.$$$");
  std::filesystem::remove(dir.path() / "91年06月.$$$");
  std::filesystem::create_directory(dir.path() / "91年06月.$$$");
  report = append_log_haiku("LOG.TXT");
  EXPECT_EQ(report.written, 2);
  EXPECT_TRUE(report.failed);
  EXPECT_EQ(read_utf8("91年05月.$$$"), haiku_line("若葉して窓の明るき朝餉かな", "花野子") +
                                          haiku_line("田を植ゑて水の匂ひの夕べかな", "風太"));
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

// A log of three months, their messages taking turns, long enough that
// each month's lines go out in several writes; one month has lines already.
class ExtractionFaults : public HaikuScan {
 protected:
  static constexpr int kHaiku = 3000;
  const char* kMonths[3] = {"91年05月", "91年06月", "91年07月"};

  void SetUp() override {
    HaikuScan::SetUp();
    std::string log;
    for (int i = 0; i < kHaiku; ++i)
      log += "#0001 (TAROU01)   91/0" + std::to_string(5 + i % 3) + "/14    21:05:33\n" + "　　　　　" +
             kHaikuText[i % 2] + "　花野子\n";
    write_sjis("LOG.TXT", log);
    reset_folder();
  }
  void TearDown() override { dos::set_disk_step_hook(nullptr); }

  void reset_folder() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().starts_with(".veldor-")) std::filesystem::remove(e.path());
    for (const char* m : kMonths) std::filesystem::remove(dir.path() / (std::string(m) + ".$$$"));
    write_sjis("91年07月.$$$", haiku_line(kHaikuText[0], "誰か"), false);
  }

  // The extraction lines the folder holds beyond July's first; every file
  // holds whole lines only, and none is empty.
  int lines_in_folder(bool no_own_files = true) {
    int lines = 0;
    for (const char* m : kMonths) {
      const std::string name = std::string(m) + ".$$$";
      if (!file_exists(name)) continue;
      std::string text = read_utf8(name);
      EXPECT_FALSE(text.empty()) << name;
      if (name == "91年07月.$$$") {
        EXPECT_TRUE(text.starts_with(haiku_line(kHaikuText[0], "誰か"))) << "the old lines stay";
        text.erase(0, haiku_line(kHaikuText[0], "誰か").size());
      }
      for (size_t at = 0; at < text.size(); ++lines) {
        const size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << name << ": a line without its end";
        if (end == std::string::npos) break;
        const std::string line = text.substr(at, end + 2 - at);
        EXPECT_TRUE(line == haiku_line(kHaikuText[0], "花野子") || line == haiku_line(kHaikuText[1], "花野子"))
            << name << ": a torn line";
        at = end + 2;
      }
    }
    if (no_own_files) {
      EXPECT_EQ(own_files_left(dir.path()), 0u);
    }
    return lines;
  }

  static constexpr const char* kHaikuText[2] = {"若葉して窓の明るき朝餉かな", "紫陽花の色かはりゆく雨の朝"};
};

// Every step of an extraction failing in turn: the count is what reached
// the extraction files, a shortfall is told, and what is there is whole.
TEST_F(ExtractionFaults, EveryFailingStepLeavesATrueCountAndWholeLines) {
  size_t steps = 0;
  dos::set_disk_step_hook([&](dos::DiskStep) {
    ++steps;
    return false;
  });
  ASSERT_EQ(append_log_haiku("LOG.TXT").written, kHaiku);
  ASSERT_EQ(lines_in_folder(), kHaiku);
  ASSERT_GT(steps, 20u);
  for (size_t k = 0; k < steps; ++k) {
    SCOPED_TRACE("failing step " + std::to_string(k));
    reset_folder();
    size_t n = 0;
    dos::DiskStep failed_step{};
    dos::set_disk_step_hook([&](dos::DiskStep step) {
      if (n == k) failed_step = step;
      return n++ == k;
    });
    const AppendReport report = append_log_haiku("LOG.TXT");
    dos::set_disk_step_hook(nullptr);
    // What the journal bound and could not make yet, the next holder of
    // the lock makes: the gathering that follows an extraction.
    dos::FolderLock().take("");
    // A work file that could not be removed is harmless: the next run
    // takes it away.
    EXPECT_EQ(report.written, lines_in_folder(failed_step != dos::DiskStep::remove)) << "the count is what was written";
    // A log that cannot be opened has no haiku to give.
    const bool read = report.scan == LogScan::read;
    EXPECT_TRUE(report.written == kHaiku || report.failed || !read) << "a shortfall is told";
    EXPECT_TRUE(read || report.written == 0) << "a log not read to its end gives nothing";
  }
}

// A file-size limit as a full disk: the staged lines end at it, the lines
// written whole before are published and counted, and an old file too big
// to be copied with its new lines takes none of them.
TEST_F(ExtractionFaults, AFileSizeLimitEndsTheScanWithWholeLinesCounted) {
  for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{40'000}, rlim_t{70'000}}) {
    SCOPED_TRACE(limit);
    reset_folder();
    AppendReport report;
    {
      const DiskFull full(limit);
      report = append_log_haiku("LOG.TXT");
    }
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.written, lines_in_folder());
  }
}

}  // namespace

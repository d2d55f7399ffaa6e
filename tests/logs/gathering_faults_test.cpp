// The gathering against a disk that fails, and a process that is killed,
// at each of its steps in turn: no haiku is lost, none is gathered twice,
// no collection is ever shorter, and a batch left waiting is reported.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "logs/collection_files.h"
#include "platform/dos/fault_seam.h"
#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/own_files_left.h"

namespace {

using dos::DiskStep;

const char* step_name(DiskStep s) {
  switch (s) {
    case DiskStep::look: return "look";
    case DiskStep::create: return "create";
    case DiskStep::write: return "write";
    case DiskStep::flush: return "flush";
    case DiskStep::sync: return "sync";
    case DiskStep::close: return "close";
    case DiskStep::rename: return "rename";
    case DiskStep::remove: return "remove";
    case DiskStep::open: return "open";
    case DiskStep::read: return "read";
    case DiskStep::list: return "list";
  }
  return "?";
}

class GatheringFaults : public LogsTest {
 protected:
  void SetUp() override {
    LogsTest::SetUp();
    // Two months with collections, one new; the deletion's work file left
    // by a deletion cut off, which is never gathered.
    old_["91年04月.HIK"] = sjis(collection_header("91年04月") + test_haiku(0) + test_haiku(1));
    old_["91年05月.HIK"] = sjis(collection_header("91年05月") + test_haiku(2));
    batch_["91年04月"] = sjis(test_haiku(3) + test_haiku(4));
    batch_["91年05月"] = sjis(test_haiku(5));
    batch_["91年06月"] = sjis(test_haiku(6) + test_haiku(7));
    for (const auto& [name, bytes] : old_) dir.write(name, bytes);
    for (const auto& [month, bytes] : batch_) dir.write(month + ".$$$", bytes);
    dir.write("TMP.$$$", "cut off\r\n");
  }
  void TearDown() override { dos::set_disk_step_hook(nullptr); }

  // The collection of a month as an uninterrupted gathering leaves it.
  std::string gathered(const std::string& month) const {
    auto it = old_.find(month + ".HIK");
    std::string head = it != old_.end() ? it->second : sjis(collection_header(month));
    return head + batch_.at(month);
  }

  // Every collection holds either what it held or the batch gathered once;
  // a batch not gathered is still in its extraction file.
  // Returns the number of months whose batch is waiting.
  int expect_whole_state() {
    int waiting = 0;
    for (const auto& [month, batch] : batch_) {
      SCOPED_TRACE(month);
      const std::string name = month + ".HIK";
      const std::string now = dir.read(name);
      auto it = old_.find(name);
      const std::string before = it != old_.end() ? it->second : "";
      if (now == gathered(month)) continue;
      EXPECT_EQ(now, before) << "a collection is neither old nor new";
      const bool kept = dir.read(month + ".$$$") == batch;
      EXPECT_TRUE(kept) << "the batch is gone";
      ++waiting;
    }
    return waiting;
  }

  void expect_all_gathered_once() {
    for (const auto& [month, batch] : batch_) {
      EXPECT_EQ(dir.read(month + ".HIK"), gathered(month)) << month;
      EXPECT_FALSE(file_exists(month + ".$$$")) << month;
    }
    EXPECT_EQ(own_files_left(dir.path()), 0u);
    EXPECT_EQ(dir.read("TMP.$$$"), "cut off\r\n");
  }

  // Reads change nothing, and how many there are hangs on what the DOS
  // layer knows already of the folder.
  static bool changes_disk(DiskStep s) { return s != DiskStep::open && s != DiskStep::read && s != DiskStep::list; }

  // The steps of one uninterrupted gathering, in order; with `reads` or not.
  std::vector<DiskStep> steps_of_a_gathering(bool reads = true) {
    std::vector<DiskStep> steps;
    dos::set_disk_step_hook([&](DiskStep s) {
      if (reads || changes_disk(s)) steps.push_back(s);
      return false;
    });
    gather_extractions();
    dos::set_disk_step_hook(nullptr);
    expect_all_gathered_once();
    return steps;
  }

  void restore_fixture() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e);
    SetUp();
  }

  std::map<std::string, std::string> old_, batch_;
};

TEST_F(GatheringFaults, EveryFailingStepLosesAndDoublesNothing) {
  const std::vector<DiskStep> steps = steps_of_a_gathering();
  ASSERT_GT(steps.size(), 15u);
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(std::string("failing step ") + std::to_string(k) + " " + step_name(steps[k]));
    restore_fixture();
    size_t n = 0;
    dos::set_disk_step_hook([&](DiskStep) { return n++ == k; });
    const GatheringReport report = gather_extractions();
    dos::set_disk_step_hook(nullptr);
    const int waiting = expect_whole_state();
    // A folder not read whole may hold batches it cannot name.
    EXPECT_EQ(!report.waiting.empty() || (report.unlisted && waiting > 0), waiting > 0)
        << "a batch left waiting is reported, and a named one only then";
    gather_extractions();
    expect_all_gathered_once();
  }
}

TEST_F(GatheringFaults, AKillAtEveryStepIsMadeGoodByTheNextGathering) {
  const std::vector<DiskStep> steps = steps_of_a_gathering(false);
  for (size_t k = 0; k <= steps.size(); ++k) {
    SCOPED_TRACE(std::string("killed before step ") + std::to_string(k) +
                 (k < steps.size() ? std::string(" ") + step_name(steps[k]) : " (none)"));
    restore_fixture();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      size_t n = 0;
      dos::set_disk_step_hook([&](DiskStep s) {
        if (changes_disk(s) && n++ == k) ::kill(::getpid(), SIGKILL);
        return false;
      });
      gather_extractions();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(k < steps.size(), WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    expect_whole_state();
    gather_extractions();
    expect_all_gathered_once();
  }
}

}  // namespace

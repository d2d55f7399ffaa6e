#include "logs/collection_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/fault_seam.h"
#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/own_files_left.h"
#include "support/temp_dir.h"

namespace {

const std::string kMay1 = haiku_line("若葉して窓の明るき朝餉かな", "花野子");
const std::string kMay2 = haiku_line("田を植ゑて水の匂ひの夕べかな", "風太");
const std::string kJune1 = haiku_line("紫陽花の色かはりゆく雨の朝", "花野子");

class Collections : public LogsTest {
 protected:
  void put(const std::string& name, const std::string& utf8_text) { dir.write(name, sjis(utf8_text)); }
  // Gathers; the report names the collection left waiting.
  void gather_leaving_waiting(const std::string& waiting = "91年05月.HIK") {
    const GatheringReport report = gather_extractions();
    EXPECT_EQ(report.waiting, std::vector<std::string>{sjis(waiting)});
    EXPECT_TRUE(report.left_alone.empty());
  }
  void expect_fault_left_everything() {
    EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
    EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
  // Makes every step of kind `step` fail.
  void fail_every(dos::DiskStep step) {
    dos::set_disk_step_hook([step](dos::DiskStep s) { return s == step; });
  }
  void TearDown() override { dos::set_disk_step_hook(nullptr); }
};

TEST_F(Collections, TwoMonthsGiveTwoCollectionsWithHeaders) {
  put("91年05月.$$$", kMay1 + kMay2);
  put("91年06月.$$$", kJune1);
  const GatheringReport report = gather_extractions();
  EXPECT_EQ(report.gathered, (std::vector<std::string>{sjis("91年05月.HIK"), sjis("91年06月.HIK")}));
  EXPECT_TRUE(report.waiting.empty());
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
  EXPECT_FALSE(file_exists("91年05月.$$$"));
  EXPECT_FALSE(file_exists("91年06月.$$$"));
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

TEST_F(Collections, ExistingCollectionGetsNoSecondHeader) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
}

TEST_F(Collections, AnyNameIsGathered) {
  put("NAME.$$$", kMay1);
  gather_extractions();
  EXPECT_EQ(read_utf8("NAME.HIK"), collection_header("NAME") + kMay1);
}

TEST_F(Collections, LfOnlyExtractionFileComesOutWithCrLf) {
  std::string lf = kMay1;
  lf.erase(lf.size() - 2, 1);
  put("91年05月.$$$", lf);
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
}

// The work file of the program of old beside a collection: kept aside,
// unread, and said; the collection is gathered as ever.
TEST_F(Collections, TheOldProgramsWorkFileBesideACollectionIsKeptAside) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.###", "old work\r\n");
  put("91年05月.$$$", kMay2);
  const GatheringReport report = gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_FALSE(file_exists("91年05月.###"));
  EXPECT_EQ(read_utf8("91年05月.KEP"), "old work\r\n");
  EXPECT_EQ(report.kept, std::vector<std::string>{sjis("91年05月.KEP")});
}

// The program of old deleted a collection, then renamed its work file: cut
// off in between, the work file is the collection, and the batch goes
// after it once, whether or not it had been copied in already.
TEST_F(Collections, TheOldProgramsCutOffGatheringIsFinished) {
  for (bool batch_copied : {false, true}) {
    SCOPED_TRACE(batch_copied);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e);
    const std::string old = collection_header("91年05月") + kMay1;
    put("91年05月.###", batch_copied ? old + kMay2 : old);
    put("91年05月.$$$", kMay2);
    const GatheringReport report = gather_extractions();
    EXPECT_EQ(report.gathered, std::vector<std::string>{sjis("91年05月.HIK")});
    EXPECT_EQ(read_utf8("91年05月.HIK"), old + kMay2);
    EXPECT_FALSE(file_exists("91年05月.###"));
    EXPECT_FALSE(file_exists("91年05月.$$$"));
  }
}

TEST_F(Collections, NoExtractionFileDoesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  const GatheringReport report = gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
  EXPECT_TRUE(report.gathered.empty() && report.waiting.empty() && report.left_alone.empty());
}

TEST_F(Collections, WorkFileThatCannotBeCreatedLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  fail_every(dos::DiskStep::create);
  gather_leaving_waiting();
  expect_fault_left_everything();
}

TEST_F(Collections, WriteFailingHalfWayLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  fail_every(dos::DiskStep::write);
  gather_leaving_waiting();
  expect_fault_left_everything();
}

// Only "no such file" makes a collection new: one the host cannot look up
// is neither replaced by a new one nor given up.
TEST_F(Collections, ACollectionThatCannotBeLookedUpWaits) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  // Every look but the listing's at the batch.
  dos::set_disk_step_hook([looks = 0](dos::DiskStep s) mutable { return s == dos::DiskStep::look && looks++ > 0; });
  gather_leaving_waiting();
  expect_fault_left_everything();
}

TEST_F(Collections, CollectionThatCannotBeReplacedLosesNothing) {
  // A directory stands where the collection would be created.
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.HIK");
  gather_leaving_waiting();
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "91年05月.HIK"));
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

// Sets or clears the immutable flag; false where the file system or the
// process cannot.
bool set_immutable(const std::filesystem::path& p, bool on) {
  int fd = open(p.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

TEST_F(Collections, ReadOnlyDirectoryLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  if (geteuid() == 0) {
    if (!set_immutable(dir.path(), true)) GTEST_SKIP() << "no immutable flag here";
  } else {
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
  }
  gather_leaving_waiting();
  set_immutable(dir.path(), false);
  expect_fault_left_everything();
}

TEST_F(Collections, ABlockedMonthDoesNotStopTheOthers) {
  enum Blocker { collection_is_a_dangling_link, collection_is_read_only };
  for (Blocker blocker : {collection_is_a_dangling_link, collection_is_read_only}) {
    SCOPED_TRACE(blocker);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e);
    put("91年04月.$$$", kMay1);
    put("91年05月.HIK", collection_header("91年05月") + kMay1);
    put("91年05月.$$$", kMay2);
    put("91年06月.$$$", kJune1);
    if (blocker == collection_is_a_dangling_link) {
      std::filesystem::remove(dir.path() / "91年05月.HIK");
      std::filesystem::create_symlink(dir.path() / "GONE.HIK", dir.path() / "91年05月.HIK");
    }
    if (blocker == collection_is_read_only)
      std::filesystem::permissions(dir.path() / "91年05月.HIK", std::filesystem::perms::owner_read);
    gather_leaving_waiting();
    if (blocker == collection_is_read_only) expect_fault_left_everything();
    EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
    EXPECT_EQ(read_utf8("91年04月.HIK"), collection_header("91年04月") + kMay1);
    EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
    EXPECT_FALSE(file_exists("91年04月.$$$"));
    EXPECT_FALSE(file_exists("91年06月.$$$"));
    if (blocker == collection_is_read_only)
      std::filesystem::permissions(dir.path() / "91年05月.HIK", std::filesystem::perms::owner_all);
  }
}

TEST_F(Collections, EveryBlockedCollectionIsNamed) {
  for (const char* month : {"91年05月", "91年06月"}) {
    put(std::string(month) + ".$$$", kMay1);
    std::filesystem::create_directory(dir.path() / (std::string(month) + ".HIK"));
  }
  EXPECT_EQ(gather_extractions().waiting, (std::vector<std::string>{sjis("91年05月.HIK"), sjis("91年06月.HIK")}));
}

// Host names that are not 8.3 are known by an alias, and some aliases end
// in ".$$$": such files are not extraction files and stay untouched, as do
// files with the names of the program of old's claims beside real work.
TEST_F(Collections, FilesMatchingOnlyByTheirAliasAreLeftAlone) {
  const std::string text = sjis(kMay1);
  const std::vector<std::string> others = {"notes.$$$x", "backup.$$$$", "data.$$$~", "91年05月.$$$x",
                                           "tmp.$$$.bak", "NOTES.@@@", "91年05月.@@@"};
  for (const std::string& name : others) dir.write(name, text);
  put("notes.$$$", kMay2);  // a name of its own, in lower case
  gather_extractions();
  for (const std::string& name : others) EXPECT_EQ(dir.read(name), text) << name;
  EXPECT_EQ(read_utf8("NOTES.HIK"), collection_header("NOTES") + kMay2);
  size_t collections = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    collections += e.path().extension() == ".HIK";
  EXPECT_EQ(collections, 1u);
}

// Text mode ends a file at its first 0x1A; a rewrite must not drop what
// stands after one.
TEST_F(Collections, BytesAfterAnEndOfFileMarkAreNeverDropped) {
  const std::string head = sjis(collection_header("91年05月") + kMay1);
  const std::string tail = "\x1A" + sjis(kJune1);
  struct Case {
    const char* what;
    std::string collection, extraction;
  } cases[] = {
      {"inside the collection", head + tail, sjis(kMay2)},
      {"inside the extraction file", head, sjis(kMay2) + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("91年05月.HIK", c.collection);
    dir.write("91年05月.$$$", c.extraction);
    const GatheringReport report = gather_extractions();
    EXPECT_EQ(report.left_alone, std::vector<std::string>{sjis("91年05月.HIK")});
    EXPECT_TRUE(report.gathered.empty() && report.waiting.empty());
    EXPECT_EQ(dir.read("91年05月.HIK"), c.collection);
    EXPECT_EQ(dir.read("91年05月.$$$"), c.extraction);
  }
}

// A collection's last line without its line end (edited by hand) gets one.
// An extraction file's cannot be but a write cut off: it never reaches the
// collection, and is kept aside, with a line end, for the user to see.
TEST_F(Collections, ALastLineWithoutLineEndIsNotGluedToTheNext) {
  const auto without_line_end = [](const std::string& line) { return line.substr(0, line.size() - 2); };
  const std::string cut = "紫陽花の色";
  put("91年05月.HIK", collection_header("91年05月") + without_line_end(kMay1));
  put("91年05月.$$$", kMay2 + cut);
  const GatheringReport report = gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_EQ(read_utf8("91年05月.KEP"), cut + "\r\n");
  EXPECT_EQ(report.kept, std::vector<std::string>{sjis("91年05月.KEP")});
  EXPECT_FALSE(file_exists("91年05月.$$$"));
}

// A collection that is a link to a file shared elsewhere: that file takes
// the batch, and the link stays a link.
TEST_F(Collections, ALinkedCollectionIsRewrittenWhereItLeads) {
  TempDir shared;
  shared.write("SHARED.HIK", sjis(collection_header("91年05月") + kMay1));
  std::filesystem::create_symlink(shared.path() / "SHARED.HIK", dir.path() / "91年05月.HIK");
  put("91年05月.$$$", kMay2);
  gather_extractions();
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "91年05月.HIK"));
  EXPECT_EQ(utf8(shared.read("SHARED.HIK")), collection_header("91年05月") + kMay1 + kMay2);
}

TEST_F(Collections, EndOfFileMarksAtTheVeryEndAreNoObstacle) {
  dir.write("91年05月.HIK", sjis(collection_header("91年05月") + kMay1) + "\x1A\x1A");
  dir.write("91年05月.$$$", sjis(kMay2) + "\x1A");
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
}

}  // namespace

#include "logs/collection_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/collection_text.h"
#include "support/logs_fixture.h"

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
    EXPECT_FALSE(file_exists("91年05月.###") &&
                 !std::filesystem::is_directory(dir.path() / "91年05月.###"));
  }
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
  EXPECT_FALSE(file_exists("91年05月.###"));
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

TEST_F(Collections, LeftOverWorkFileIsReplaced) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.###", "stale work\r\n");
  put("91年05月.$$$", kMay2);
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_FALSE(file_exists("91年05月.###"));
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
  std::filesystem::create_directory(dir.path() / "91年05月.###");
  gather_leaving_waiting();
  expect_fault_left_everything();
}

TEST_F(Collections, WriteFailingHalfWayLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  // Every write to the work file fails with a full disk.
  std::filesystem::create_symlink("/dev/full", dir.path() / "91年05月.###");
  gather_leaving_waiting();
  expect_fault_left_everything();
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "91年05月.###"));
}

TEST_F(Collections, CollectionThatCannotBeReplacedLosesNothing) {
  // A directory stands where the collection would be created.
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.HIK");
  gather_leaving_waiting();
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "91年05月.HIK"));
  EXPECT_FALSE(file_exists("91年05月.###"));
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
  enum Blocker { work_file_is_a_directory, collection_is_read_only };
  for (Blocker blocker : {work_file_is_a_directory, collection_is_read_only}) {
    SCOPED_TRACE(blocker);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e);
    put("91年04月.$$$", kMay1);
    put("91年05月.HIK", collection_header("91年05月") + kMay1);
    put("91年05月.$$$", kMay2);
    put("91年06月.$$$", kJune1);
    if (blocker == work_file_is_a_directory) std::filesystem::create_directory(dir.path() / "91年05月.###");
    if (blocker == collection_is_read_only)
      std::filesystem::permissions(dir.path() / "91年05月.HIK", std::filesystem::perms::owner_read);
    gather_leaving_waiting();
    expect_fault_left_everything();
    EXPECT_EQ(read_utf8("91年04月.HIK"), collection_header("91年04月") + kMay1);
    EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
    EXPECT_FALSE(file_exists("91年04月.$$$"));
    EXPECT_FALSE(file_exists("91年06月.$$$"));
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
// in ".$$$": such files are not extraction files and stay untouched.
TEST_F(Collections, FilesMatchingOnlyByTheirAliasAreLeftAlone) {
  const std::string text = sjis(kMay1);
  const std::vector<std::string> others = {"notes.$$$x", "backup.$$$$", "data.$$$~",
                                           "91年05月.$$$x", "tmp.$$$.bak"};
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

TEST_F(Collections, ALastLineWithoutLineEndIsNotGluedToTheNext) {
  const auto without_line_end = [](const std::string& line) { return line.substr(0, line.size() - 2); };
  put("91年05月.HIK", collection_header("91年05月") + without_line_end(kMay1));
  put("91年05月.$$$", without_line_end(kMay2));
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
}

TEST_F(Collections, EndOfFileMarksAtTheVeryEndAreNoObstacle) {
  dir.write("91年05月.HIK", sjis(collection_header("91年05月") + kMay1) + "\x1A\x1A");
  dir.write("91年05月.$$$", sjis(kMay2) + "\x1A");
  gather_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
}

// What a gathering cut off leaves behind, and what the next one makes of
// it: the claimed batch lands in the collection exactly once.
TEST_F(Collections, AGatheringCutOffIsFinishedExactlyOnce) {
  const std::string old = collection_header("91年05月") + kMay1;
  struct Case {
    const char* what;
    bool work_file;       // the rewritten collection is still waiting
    bool new_extraction;  // more haiku extracted since
  } cases[] = {
      {"claimed, work file waiting", true, false},
      {"claimed, collection replaced", false, false},
      {"claimed, work file waiting, more extracted", true, true},
      {"claimed, collection replaced, more extracted", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = old + kMay2 + (c.new_extraction ? kJune1 : "");
    put("91年05月.HIK", c.work_file ? old : old + kMay2);
    put("91年05月.@@@", kMay2);
    if (c.work_file) put("91年05月.###", old + kMay2);
    if (c.new_extraction) put("91年05月.$$$", kJune1);
    gather_extractions();
    EXPECT_EQ(read_utf8("91年05月.HIK"), expected);
    for (const char* left : {"91年05月.@@@", "91年05月.###", "91年05月.$$$"})
      EXPECT_FALSE(file_exists(left)) << left;
    gather_extractions();
    EXPECT_EQ(read_utf8("91年05月.HIK"), expected);
  }
}

TEST_F(Collections, AClaimThatCannotBeSettledKeepsItsMonthWaiting) {
  put("91年05月.@@@", kMay1);
  put("91年05月.###", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.HIK");
  gather_leaving_waiting();
  EXPECT_EQ(read_utf8("91年05月.@@@"), kMay1);
  EXPECT_EQ(read_utf8("91年05月.###"), collection_header("91年05月") + kMay1);
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
}

}  // namespace

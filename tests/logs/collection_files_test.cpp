#include "logs/collection_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "logs_fixture.h"
#include "support/collection_text.h"

namespace {

const std::string kMay1 = haiku_line("若葉して窓の明るき朝餉かな", "花野子");
const std::string kMay2 = haiku_line("田を植ゑて水の匂ひの夕べかな", "風太");
const std::string kJune1 = haiku_line("紫陽花の色かはりゆく雨の朝", "花野子");

class Collections : public LogsTest {
 protected:
  void put(const std::string& name, const std::string& utf8_text) { dir.write(name, sjis(utf8_text)); }
  // Gathers, stopping at the wait for a key after the failure message.
  void collect_until_message() {
    EXPECT_TRUE(stops_waiting([] { collect_extractions(); }));
    EXPECT_EQ(text_at(47, 12, 22), "句集ﾌｧｲﾙが書けません！");
    EXPECT_EQ(colour(47, 12), 6);
    EXPECT_EQ(text_at(47, 14, 24), "何かキーを押してください");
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
  collect_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
  EXPECT_FALSE(file_exists("91年05月.$$$"));
  EXPECT_FALSE(file_exists("91年06月.$$$"));
  EXPECT_FALSE(file_exists("91年05月.###"));
}

TEST_F(Collections, ExistingCollectionGetsNoSecondHeader) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  collect_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
}

TEST_F(Collections, AnyNameIsGathered) {
  put("NAME.$$$", kMay1);
  collect_extractions();
  EXPECT_EQ(read_utf8("NAME.HIK"), collection_header("NAME") + kMay1);
}

TEST_F(Collections, LfOnlyExtractionFileComesOutWithCrLf) {
  std::string lf = kMay1;
  lf.erase(lf.size() - 2, 1);
  put("91年05月.$$$", lf);
  collect_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
}

TEST_F(Collections, LeftOverWorkFileIsReplaced) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.###", "stale work\r\n");
  put("91年05月.$$$", kMay2);
  collect_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_FALSE(file_exists("91年05月.###"));
}

TEST_F(Collections, NoExtractionFileDoesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  collect_extractions();
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
  EXPECT_EQ(row(12), std::string(80, ' '));
}

TEST_F(Collections, WorkFileThatCannotBeCreatedLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.###");
  collect_until_message();
  expect_fault_left_everything();
}

TEST_F(Collections, FailureMessageTakesOneKeyAndGoes) {
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.###");
  keys({'x', 'y'});
  collect_extractions();
  EXPECT_EQ(pc98::machine().read_key(), 'y');
  EXPECT_EQ(row(12), std::string(80, ' '));
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
}

TEST_F(Collections, WriteFailingHalfWayLosesNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  // Every write to the work file fails with a full disk.
  std::filesystem::create_symlink("/dev/full", dir.path() / "91年05月.###");
  collect_until_message();
  expect_fault_left_everything();
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "91年05月.###"));
}

TEST_F(Collections, CollectionThatCannotBeReplacedLosesNothing) {
  // A directory stands where the collection would be created.
  put("91年05月.$$$", kMay2);
  std::filesystem::create_directory(dir.path() / "91年05月.HIK");
  collect_until_message();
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
  collect_until_message();
  set_immutable(dir.path(), false);
  expect_fault_left_everything();
}

TEST_F(Collections, AFailureKeepsTheOtherMonthsForLater) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  put("91年05月.$$$", kMay2);
  put("91年06月.$$$", kJune1);
  std::filesystem::create_directory(dir.path() / "91年05月.###");
  collect_until_message();
  expect_fault_left_everything();
  // Every haiku is in its extraction file or its collection.
  std::string june = file_exists("91年06月.HIK") ? read_utf8("91年06月.HIK") : "";
  std::string june_left = file_exists("91年06月.$$$") ? read_utf8("91年06月.$$$") : "";
  EXPECT_NE((june + june_left).find(kJune1), std::string::npos);
}

}  // namespace

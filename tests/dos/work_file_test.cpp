#include "platform/dos/work_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dos_test_dir.h"
#include "support/disk_full.h"

namespace {

class WorkFileTest : public DosDirTest {
 protected:
  bool exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
};

TEST_F(WorkFileTest, CommitReplacesTheTargetWithWhatWasWritten) {
  dir.write("COLL.HIK", "old\r\n");
  dos::WorkFile work;
  ASSERT_TRUE(work.open("COLL.###"));
  work.file().puts("new\n");
  EXPECT_TRUE(work.commit("COLL.HIK"));
  EXPECT_EQ(dir.read("COLL.HIK"), "new\r\n");
  EXPECT_FALSE(exists("COLL.###"));
}

TEST_F(WorkFileTest, AFailedRewriteLeavesTheTargetAndNoWorkFile) {
  dir.write("COLL.HIK", "old\r\n");
  {  // the caller saw a write fail
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.###"));
    work.file().puts("half\n");
    EXPECT_FALSE(work.commit("COLL.HIK", false));
  }
  {  // the disk is full
    DiskFull full(100);
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.###"));
    for (int i = 0; i < 20; ++i) work.file().puts("0123456789\n");
    EXPECT_FALSE(work.commit("COLL.HIK"));
  }
  {  // the rename cannot be done: the target is a directory
    std::filesystem::create_directory(dir.path() / "DIR.HIK");
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.###"));
    work.file().puts("new\n");
    EXPECT_FALSE(work.commit("DIR.HIK"));
  }
  {  // never committed: the run ended in the middle
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.###"));
    work.file().puts("new\n");
  }
  EXPECT_EQ(dir.read("COLL.HIK"), "old\r\n");
  EXPECT_FALSE(exists("COLL.###"));
}

TEST_F(WorkFileTest, AWorkFileThatCannotBeMadeTouchesNothing) {
  dir.write("COLL.###", "someone else's\r\n");
  std::filesystem::permissions(dir.path() / "COLL.###", std::filesystem::perms::owner_read);
  dos::WorkFile work;
  EXPECT_FALSE(work.open("COLL.###"));
  EXPECT_FALSE(work.commit("COLL.HIK"));
  EXPECT_EQ(dir.read("COLL.###"), "someone else's\r\n");
  EXPECT_FALSE(exists("COLL.HIK"));
}

}  // namespace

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
  // Files the DOS view shows, and the program's own left behind.
  size_t own_files() const {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      n += e.path().filename().string().starts_with(".veldor-");
    return n;
  }
};

TEST_F(WorkFileTest, CommitReplacesTheTargetWithWhatWasWritten) {
  dir.write("COLL.HIK", "old\r\n");
  dos::WorkFile work;
  ASSERT_TRUE(work.open("COLL.HIK"));
  work.file().puts("new\n");
  EXPECT_TRUE(work.commit());
  EXPECT_EQ(dir.read("COLL.HIK"), "new\r\n");
  EXPECT_EQ(own_files(), 0u);
}

TEST_F(WorkFileTest, AFailedRewriteLeavesTheTargetAndNoWorkFile) {
  dir.write("COLL.HIK", "old\r\n");
  {  // the caller saw a write fail
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.HIK"));
    work.file().puts("half\n");
    EXPECT_FALSE(work.commit(false));
  }
  {  // the disk is full
    DiskFull full(100);
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.HIK"));
    for (int i = 0; i < 20; ++i) work.file().puts("0123456789\n");
    EXPECT_FALSE(work.commit());
  }
  {  // the rename cannot be done: the target is a directory
    std::filesystem::create_directory(dir.path() / "DIR.HIK");
    dos::WorkFile work;
    ASSERT_TRUE(work.open("DIR.HIK"));
    work.file().puts("new\n");
    EXPECT_FALSE(work.commit());
  }
  {  // never committed: the run ended in the middle
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.HIK"));
    work.file().puts("new\n");
  }
  EXPECT_EQ(dir.read("COLL.HIK"), "old\r\n");
  EXPECT_EQ(own_files(), 0u);
}

// The names of work files of old are the user's: never taken, written
// over or in the way.
TEST_F(WorkFileTest, AUsersFileWithAWorkFileNameIsLeftAlone) {
  for (const char* name : {"COLL.###", "COLL.TT#", "VELDOR.DE#", "TMP.$$$"}) {
    dir.write(name, "someone else's\r\n");
    std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_read);
  }
  dos::WorkFile work;
  ASSERT_TRUE(work.open("COLL.HIK"));
  work.file().puts("new\n");
  EXPECT_TRUE(work.commit());
  EXPECT_EQ(dir.read("COLL.HIK"), "new\r\n");
  for (const char* name : {"COLL.###", "COLL.TT#", "VELDOR.DE#", "TMP.$$$"})
    EXPECT_EQ(dir.read(name), "someone else's\r\n") << name;
}

// A target changed since it was read is kept; the work goes beside it.
TEST_F(WorkFileTest, ATargetChangedMeanwhileIsKeptAndTheWorkGoesBesideIt) {
  dir.write("COLL.HIK", "old\r\n");
  dos::FileIdentity read;
  {
    dos::File file;
    ASSERT_TRUE(file.open("COLL.HIK", "r"));
    ASSERT_TRUE(file.identity(read));
  }
  for (auto if_changed : {dos::WorkFile::IfChanged::keep, dos::WorkFile::IfChanged::discard}) {
    dos::WorkFile work;
    ASSERT_TRUE(work.open("COLL.HIK"));
    work.expect(read, if_changed);
    work.file().puts("rewritten\n");
    dir.write("COLL.HIK", "changed by someone\r\n");
    EXPECT_FALSE(work.commit());
    EXPECT_TRUE(work.target_changed());
    EXPECT_EQ(dir.read("COLL.HIK"), "changed by someone\r\n");
    if (if_changed == dos::WorkFile::IfChanged::keep) {
      EXPECT_EQ(work.kept_as(), "COLL.KEP");
      EXPECT_EQ(dir.read("COLL.KEP"), "rewritten\r\n");
    } else {
      EXPECT_EQ(work.kept_as(), "");
    }
    EXPECT_EQ(own_files(), 0u);
  }
}

// A collection that is a link: the file it leads to is rewritten.
TEST_F(WorkFileTest, ALinkedTargetIsRewrittenWhereTheLinkLeads) {
  TempDir shared;
  shared.write("SHARED.HIK", "old\r\n");
  std::filesystem::create_symlink(shared.path() / "SHARED.HIK", dir.path() / "COLL.HIK");
  dos::WorkFile work;
  ASSERT_TRUE(work.open("COLL.HIK"));
  work.file().puts("new\n");
  EXPECT_TRUE(work.commit());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "COLL.HIK"));
  EXPECT_EQ(shared.read("SHARED.HIK"), "new\r\n");
}

}  // namespace

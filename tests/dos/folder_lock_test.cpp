// The folder lock: one holder at a time, taken over from a process that is
// gone, nested within a process, and the journal's steps made by whoever
// takes it after a run was cut off.
#include "platform/dos/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dos_test_dir.h"
#include "platform/dos/fault_seam.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/file.h"
#include "platform/dos/journal.h"
#include "platform/dos/own_files.h"
#include "platform/dos/work_file.h"
#include "support/other_holder.h"
#include "support/temp_dir.h"
#include "support/own_files_left.h"

namespace {

class FolderLockTest : public DosDirTest {
 protected:
  std::string lock_text() const { return dir.read(".veldor-lock"); }
  bool locked() const { return std::filesystem::exists(dir.path() / ".veldor-lock"); }
};

TEST_F(FolderLockTest, OneHolderAtATimeNamedByProcessAndHost) {
  OtherHolder other(dir.str());
  ASSERT_TRUE(other.held());
  dos::FolderLock lock;
  EXPECT_EQ(lock.take(""), dos::FolderLock::State::busy);
  EXPECT_EQ(lock.holder().pid, other.pid());
  EXPECT_EQ(lock.holder().host, dos::this_host());
  other.release();
  EXPECT_EQ(lock.take(""), dos::FolderLock::State::taken);
  EXPECT_EQ(lock_text(), std::to_string(::getpid()) + " " + dos::this_host() + "\n");
  lock.release();
  EXPECT_FALSE(locked());
}

TEST_F(FolderLockTest, ItNestsWithinAProcess) {
  dos::FolderLock outer, inner;
  ASSERT_EQ(outer.take(""), dos::FolderLock::State::taken);
  EXPECT_EQ(inner.take("."), dos::FolderLock::State::taken);
  inner.release();
  EXPECT_TRUE(locked());
  outer.release();
  EXPECT_FALSE(locked());
}

// A lock left by a process that is gone from this host is taken over; one
// of another host cannot be judged, and stays.
TEST_F(FolderLockTest, AStaleLockIsTakenOverAndAnotherHostsIsNot) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  dir.write(".veldor-lock", std::to_string(gone) + " " + dos::this_host() + "\n");
  dos::FolderLock lock;
  EXPECT_EQ(lock.take(""), dos::FolderLock::State::taken);
  lock.release();
  dir.write(".veldor-lock", std::to_string(gone) + " elsewhere.example\n");
  EXPECT_EQ(lock.take(""), dos::FolderLock::State::busy);
  EXPECT_EQ(lock.holder().host, "elsewhere.example");
}

// Taking the lock removes the own files of processes that are gone, and
// only those.
TEST_F(FolderLockTest, TakingItRemovesWhatGoneProcessesLeft) {
  const pid_t child = ::fork();
  if (child == 0) {
    dos::OwnFile own;
    dos::File file;
    ::_exit(own.create(dir.str(), file, "wb") && file.close() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_EQ(WEXITSTATUS(status), 0);
  dos::OwnFile mine;
  dos::File file;
  ASSERT_TRUE(mine.create(dir.str(), file, "wb"));
  file.close();
  dir.write(".veldor-notes", "not made by the program\r\n");
  ASSERT_EQ(own_files_left(dir.path()), 3u);
  dos::FolderLock lock;
  ASSERT_EQ(lock.take(""), dos::FolderLock::State::taken);
  EXPECT_TRUE(std::filesystem::exists(mine.host_path()));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".veldor-notes"));
  EXPECT_EQ(own_files_left(dir.path()), 3u);  // with the lock itself
  mine.remove();
}

// A journal named and cut off at any of its steps: the next holder of the
// lock makes the rest, so the change is whole. Before it is named, the
// change is not made at all.
TEST_F(FolderLockTest, AJournalCutOffAtAnyStepIsMadeWholeByTheNextHolder) {
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e);
    dir.write("COLL.HIK", "old\r\n");
    dir.write("COLL.$$$", "batch\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
      dos::FolderLock lock;
      lock.take("");
      dos::FileIdentity batch;
      dos::File file;
      file.open("COLL.$$$", "rb");
      file.identity(batch);
      file.close();
      dos::WorkFile work;
      work.open("COLL.HIK", "wb");
      work.file().puts("old\r\nbatch\r\n");
      work.finish();
      // From the rename that names the journal on; killed before it, the
      // journal is not named.
      int steps = 0;
      bool naming = false;
      dos::set_disk_step_hook([&](dos::DiskStep step) {
        naming = naming || step == dos::DiskStep::rename;
        if (naming && steps++ == k) ::kill(::getpid(), SIGKILL);
        return false;
      });
      dos::Journal journal;
      journal.replace(work, "COLL");
      journal.remove("COLL.$$$", batch);
      if (!journal.commit()) ::_exit(2);
      work.release();
      std::vector<std::string> kept;
      journal.apply(kept);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0);
    dos::FolderLock lock;
    ASSERT_EQ(lock.take(""), dos::FolderLock::State::taken);
    EXPECT_EQ(dir.read("COLL.HIK"), k == 0 ? "old\r\n" : "old\r\nbatch\r\n");
    EXPECT_EQ(std::filesystem::exists(dir.path() / "COLL.$$$"), k == 0);
    lock.release();
    EXPECT_EQ(own_files_left(dir.path()), 0u);
  }
}

// A journal's rename whose target changed meanwhile keeps the work aside,
// and the removal that depends on it is not made.
TEST_F(FolderLockTest, AJournalsTargetChangedMeanwhileKeepsTheWorkAndTheBatch) {
  dir.write("COLL.HIK", "old\r\n");
  dir.write("COLL.$$$", "batch\r\n");
  dos::FileIdentity old, batch;
  ASSERT_EQ(dos::look_up("COLL.HIK", &old), dos::Lookup::found);
  ASSERT_EQ(dos::look_up("COLL.$$$", &batch), dos::Lookup::found);
  dos::FolderLock lock;
  ASSERT_EQ(lock.take(""), dos::FolderLock::State::taken);
  dos::WorkFile work;
  ASSERT_TRUE(work.open("COLL.HIK", "wb"));
  work.expect(old);
  work.file().puts("old\r\nbatch\r\n");
  ASSERT_TRUE(work.finish());
  dos::Journal journal;
  journal.replace(work, "COLL");
  journal.remove("COLL.$$$", batch);
  ASSERT_TRUE(journal.commit());
  work.release();
  dir.write("COLL.HIK", "edited meanwhile\r\n");
  std::vector<std::string> kept;
  EXPECT_TRUE(journal.apply(kept));
  EXPECT_EQ(kept, std::vector<std::string>{"COLL.KEP"});
  EXPECT_EQ(dir.read("COLL.HIK"), "edited meanwhile\r\n");
  EXPECT_EQ(dir.read("COLL.KEP"), "old\r\nbatch\r\n");
  EXPECT_EQ(dir.read("COLL.$$$"), "batch\r\n");
}

// A journal is read as outside input: steps that name anything but the
// entries of its own folder and own files beside them are not made.
TEST_F(FolderLockTest, AJournalNamesNothingOutsideItsFolder) {
  TempDir outside;
  outside.write("KEEP.HIK", "outside\r\n");
  dir.write("COLL.$$$", "batch\r\n");
  dos::FileIdentity outside_id, batch_id;
  ASSERT_TRUE(dos::host_identity(outside.str() + "/KEEP.HIK", outside_id));
  ASSERT_TRUE(dos::host_identity(host("COLL.$$$"), batch_id));
  auto id = [](const dos::FileIdentity& i) {
    return std::to_string(i.device) + ":" + std::to_string(i.inode) + ":" + std::to_string(i.size) + ":" +
           std::to_string(i.modified_ns);
  };
  const std::string up = "../" + std::filesystem::path(outside.str()).filename().string() + "/KEEP.HIK";
  dir.write(".veldor-journal", "veldor journal 1\n"
                               "D " + up + " " + id(outside_id) + "\n"
                               "D " + outside.str() + "/KEEP.HIK " + id(outside_id) + "\n"
                               "R COLL.HIK ../x 1:1:1:1 0 COLL\n"
                               "D COLL.$$$ " + id(batch_id) + "\n"
                               "end\n");
  dos::FolderLock lock;
  ASSERT_EQ(lock.take(""), dos::FolderLock::State::taken);
  EXPECT_EQ(outside.read("KEEP.HIK"), "outside\r\n");
  EXPECT_EQ(dir.read("COLL.$$$"), "batch\r\n");  // after a rename not made
  EXPECT_FALSE(std::filesystem::exists(dir.path() / ".veldor-journal"));
}

// What the journal of another folder keeps aside stays in that folder,
// whatever folder is the current one.
TEST_F(FolderLockTest, AJournalKeepsAsideInItsOwnFolder) {
  std::filesystem::create_directory(dir.path() / "SUB");
  dir.write("SUB/.veldor-made-00000000-1-1", "cut off\r\n");
  dir.write("SUB/.veldor-journal", "veldor journal 1\nK .veldor-made-00000000-1-1 COLL\nend\n");
  dos::FolderLock lock;
  ASSERT_EQ(lock.take("SUB"), dos::FolderLock::State::taken);
  EXPECT_EQ(lock.kept_aside(), std::vector<std::string>{"COLL.KEP"});
  EXPECT_EQ(dir.read("SUB/COLL.KEP"), "cut off\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "COLL.KEP"));
}

}  // namespace

/*
 * Checks the DOS-style calls for removing and renaming files, drives, free space and the date
 * against real files in a temporary host directory. Files are made and read back under host names,
 * while the calls get DOS names, so each test also runs the name lookup between the two. File
 * calls return 0 or a DOS error code: 2 file not found, 3 path not found, 5 access denied.
 */
#include "platform/dos/services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "dos_test_dir.h"
#include "platform/dos/file.h"

namespace {

// A rename keeps the inode and a copy gets a new one, so comparing it before and after tells the
// two apart.
ino_t inode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class Services : public DosDirTest {};

TEST_F(Services, Remove) {
  dir.write("gone.txt", "x");
  EXPECT_EQ(dos::remove("GONE.TXT"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone.txt"));
  EXPECT_EQ(dos::remove("GONE.TXT"), 2);
  EXPECT_EQ(dos::remove("NODIR\\GONE.TXT"), 3);
  std::filesystem::create_directories(dir.path() / "sub");
  EXPECT_EQ(dos::remove("SUB"), 5);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "sub"));
}

TEST_F(Services, RenameReplacesTheTargetAtomically) {
  dir.write("91年05月.HIK", "old collection\r\n");
  dir.write("91年05月.###", "new collection\r\n");
  ino_t work = inode_of(host("91年05月.###"));
  dos::File reader;  // a reader of the old file keeps what it had
  ASSERT_TRUE(reader.open("91\x94\x4E" "05\x8C\x8E.HIK", "r"));
  EXPECT_EQ(dos::rename("91\x94\x4E" "05\x8C\x8E.###", "91\x94\x4E" "05\x8C\x8E.HIK"), 0);
  EXPECT_EQ(dir.read("91年05月.HIK"), "new collection\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "91年05月.###"));
  EXPECT_EQ(inode_of(host("91年05月.HIK")), work);  // moved, not copied
  char buf[81];
  // The file was opened as text, so the stored "\r\n" arrives as "\n".
  ASSERT_TRUE(reader.gets(buf, sizeof buf));
  EXPECT_STREQ(buf, "old collection\n");
}

TEST_F(Services, RenameFindsTheTargetCaseInsensitively) {
  dir.write("A.HIK", "old");
  dir.write("a.###", "new");
  EXPECT_EQ(dos::rename("A.###", "a.hik"), 0);
  EXPECT_EQ(dir.read("A.HIK"), "new");
  // The target keeps the spelling already on disk; a second file differing only in case would
  // leave the old A.HIK behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "a.hik"));
  EXPECT_EQ(dos::rename("MISSING.TXT", "X.TXT"), 2);
  EXPECT_EQ(dos::rename("A.HIK", "NODIR\\X.TXT"), 3);
  EXPECT_EQ(dos::rename("A.HIK", "X*.TXT"), 3);
  EXPECT_EQ(dos::rename("A.HIK", "NEW.HIK"), 0);
  EXPECT_EQ(dir.read("NEW.HIK"), "new");
}

TEST_F(Services, RenameNeverReplacesAReadOnlyFile) {
  // The same rule as opening for writing: a read-only file stays as it is.
  dir.write("KEEP.HIK", "kept");
  ::chmod(host("KEEP.HIK").c_str(), 0444);
  dir.write("KEEP.###", "new");
  // POSIX rename looks at the directory's permissions, not the target's, so this refusal has to
  // come from dos::rename itself.
  EXPECT_EQ(dos::rename("KEEP.###", "KEEP.HIK"), 5);
  EXPECT_EQ(dir.read("KEEP.HIK"), "kept");
  EXPECT_EQ(dir.read("KEEP.###"), "new");
  // A read-only file may itself be renamed to a new name.
  EXPECT_EQ(dos::rename("KEEP.HIK", "MOVED.HIK"), 0);
  EXPECT_EQ(dir.read("MOVED.HIK"), "kept");
}

TEST_F(Services, CurrentDriveAndSelectDrive) {
  EXPECT_EQ(dos::current_drive(), 3);
  // The return value is the highest drive number, not the selected drive: 3 for C:, and 26 below
  // once Z: is mapped.
  EXPECT_EQ(dos::select_drive(3), 3);
  EXPECT_EQ(dos::select_drive(1), 3);
  EXPECT_EQ(dos::current_drive(), 1);
  EXPECT_EQ(dos::select_drive(9), 3);  // no such drive: stays
  EXPECT_EQ(dos::current_drive(), 1);
  dos::select_drive(3);
  ASSERT_TRUE(dos::map_drive('Z', dir.str()));
  EXPECT_EQ(dos::select_drive(3), 26);
  EXPECT_EQ(dos::current_directory(26), "");
  EXPECT_EQ(dos::current_directory(1), "");
}

TEST_F(Services, CurrentDirectoryLeadsBackToTheStartDirectory) {
  std::string cur = dos::current_directory();
  ASSERT_FALSE(cur.empty());
  EXPECT_NE(cur.front(), '\\');
  EXPECT_NE(cur.back(), '\\');
  EXPECT_EQ(cur, dos::current_directory(3));
  EXPECT_EQ(dos::host_path("C:\\" + cur), dir.str());
  // The temporary directory's 8.3 name is shown upper-cased.
  std::string leaf = dir.path().filename().string();
  for (auto& c : leaf) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // With no backslash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is compared.
  EXPECT_EQ(cur.substr(cur.rfind('\\') + 1), leaf);
}

TEST_F(Services, DiskFreeProbesTheDrive) {
  uint64_t free_bytes = 0;
  EXPECT_EQ(dos::disk_free(1), 2);
  EXPECT_EQ(dos::disk_free(2, &free_bytes), 2);
  EXPECT_EQ(dos::disk_free(3, &free_bytes), 0);
  EXPECT_GT(free_bytes, 0u);
  EXPECT_EQ(dos::disk_free(0), 0);
  // Drive 7 gives 15 while it does not exist, then 2 once G: is mapped to a missing directory:
  // present but not ready.
  EXPECT_EQ(dos::disk_free(7), 15);
  EXPECT_EQ(dos::disk_free(27), 15);
  ASSERT_TRUE(dos::map_drive('G', host("missing")));
  EXPECT_EQ(dos::disk_free(7), 2);
}

TEST_F(Services, DateTimeFromTheMachineClock) {
  pc98::reset_machine();
  pc98::machine().use_virtual_clock({1991, 5, 12, 23, 59, 58, 0});
  // 3000 ms after 23:59:58 is 00:00:01, so the day must carry to the 13th.
  pc98::machine().advance_clock(3000);
  pc98::DateTime t = dos::date_time();
  EXPECT_EQ(t.year, 1991);
  EXPECT_EQ(t.month, 5);
  EXPECT_EQ(t.day, 13);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 1);
}

}  // namespace

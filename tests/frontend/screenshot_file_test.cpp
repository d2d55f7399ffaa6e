/*
 * Checks that reserving a screenshot name picks the lowest free number in a directory and creates
 * the file, so that the next call moves on to another number. Failure is reported as an empty
 * string. Each test works in its own temporary directory.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frontend/window/screenshot_file.h"
#include "support/temp_dir.h"

namespace {

TEST(ScreenshotFile, NumbersFromOneAndNeverOverwrites) {
  TempDir dir;
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str()), dir.str() + "/veldor-0001.png");
  dir.write("veldor-0002.png", "mine");
  // 0001 is taken by the first, 0002 by someone else's file.
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str()), dir.str() + "/veldor-0003.png");
  EXPECT_EQ(dir.read("veldor-0002.png"), "mine");
  // A trailing slash must not be doubled in the returned path.
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str() + "/"), dir.str() + "/veldor-0004.png");
}

TEST(ScreenshotFile, GapsAreFilledFirst) {
  TempDir dir;
  dir.write("veldor-0001.png", "a");
  dir.write("veldor-0003.png", "c");
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str()), dir.str() + "/veldor-0002.png");
}

TEST(ScreenshotFile, AnUnwritableOrMissingDirectoryGivesNothing) {
  TempDir dir;
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str() + "/missing"), "");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  // Asks with the effective user ID, because root passes write checks whatever the mode bits say.
  if (faccessat(AT_FDCWD, dir.str().c_str(), W_OK, AT_EACCESS) == 0)
    GTEST_SKIP() << "this user may write into a read-only directory (root)";
  EXPECT_EQ(frontend::reserve_screenshot_file(dir.str()), "");
  // A failed reservation must leave no file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace

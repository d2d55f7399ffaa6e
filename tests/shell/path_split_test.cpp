/*
 * Checks that a DOS path splits into drive, directory, name and extension, with flags telling
 * which parts were found. A table drives most cases, comparing flags and all four strings; two
 * further tests cover null outputs and an overlong directory.
 */
#include "run_state/path_split.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
  const char* path;
  // Sum of bits: 0x10 drive, 0x08 directory, 0x04 name, 0x02 extension, 0x01 wildcard. "C:X.TXT"
  // has no directory, so 0x10 + 0x04 + 0x02 = 0x16.
  int flags;
  const char* drive;
  const char* directory;
  const char* name;
  // Keeps its dot, which counts towards the four characters kept: ".TEXT" becomes ".TEX".
  const char* extension;
};

// "\x95\x5C" is a two-byte character whose trail byte is 0x5C.
const SplitCase kCases[] = {
    {"C:\\HAIKU\\91\x94N05\x8C\x8E.HIK", 0x1E, "C:", "\\HAIKU\\", "91\x94N05\x8C\x8E", ".HIK"},
    {"A:", 0x10, "A:", "", "", ""},
    {"NAME.", 0x06, "", "", "NAME", "."},
    {"LOG", 0x04, "", "", "LOG", ""},
    {"  LOG.TXT", 0x06, "", "", "LOG", ".TXT"},
    {"..", 0x08, "", "..", "", ""},
    {"C:\\DIR\\.", 0x18, "C:", "\\DIR\\.", "", ""},
    {"C:\\DIR\\..", 0x18, "C:", "\\DIR\\..", "", ""},
    {"C:\\", 0x18, "C:", "\\", "", ""},
    {"C:X.TXT", 0x16, "C:", "", "X", ".TXT"},
    {"*.$$$", 0x07, "", "", "*", ".$$$"},
    {"A.B.C", 0x06, "", "", "A.B", ".C"},
    {"C:\\\x95\x5C\\LOG.TXT", 0x1E, "C:", "\\\x95\x5C\\", "LOG", ".TXT"},
    {"C:\\DIR\\\x95\x5C.TXT", 0x1E, "C:", "\\DIR\\", "\x95\x5C", ".TXT"},
    {"LONGERNAME.TEXT", 0x06, "", "", "LONGERNA", ".TEX"},
    {"", 0x00, "", "", "", ""},
};

TEST(PathSplit, SplitsTheTableOfPaths) {
  for (const auto& c : kCases) {
    char drive[kPathDriveSize], dir[kPathDirectorySize], name[kPathNameSize], ext[kPathExtensionSize];
    int flags = path_split(c.path, drive, dir, name, ext);
    SCOPED_TRACE(c.path);
    EXPECT_EQ(flags, c.flags);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.directory);
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(ext, c.extension);
  }
}

TEST(PathSplit, NullOutputsAreSkipped) {
  char name[kPathNameSize];
  // Flags still report all four parts, though just the name is stored.
  EXPECT_EQ(path_split("C:\\A\\B.TXT", nullptr, nullptr, name, nullptr), 0x1E);
  EXPECT_STREQ(name, "B");
}

TEST(PathSplit, LongHostPathsKeepTheirName) {
  std::string path = "C:";
  for (int i = 0; i < 30; ++i) path += "\\DIRECTORY";
  path += "\\LOG.TXT";
  char dir[kPathDirectorySize], name[kPathNameSize], ext[kPathExtensionSize];
  path_split(path.c_str(), nullptr, dir, name, ext);
  EXPECT_STREQ(name, "LOG");
  EXPECT_STREQ(ext, ".TXT");
  // The directory is 30 * 10 + 1 = 301 characters and is cut to 65, yet the name after it is still
  // found.
  EXPECT_EQ(std::string(dir).size(), 65u);
}

}  // namespace

// Splitting a DOS path into drive, directory, name and extension.
#pragma once

#include <string_view>

enum PathSplitFlags : int {
  kPathWildcards = 0x01,
  kPathExtension = 0x02,
  kPathName = 0x04,
  kPathDirectory = 0x08,
  kPathDrive = 0x10,
};

// Buffer sizes of the four parts.
constexpr int kPathDriveSize = 3;
constexpr int kPathDirectorySize = 66;
constexpr int kPathNameSize = 9;
constexpr int kPathExtensionSize = 5;

// Splits `path`; any output may be null. Each part is cut to its buffer
// (one less than its size) and NUL-terminated. A 0x5C that is the trail
// byte of a two-byte character is part of a name, not a separator.
int path_split(const char* path, char* drive, char* directory, char* name, char* extension);

// The drive and directory of a path, up to and with its last separator (or
// the drive's colon): the folder a file stands in. "" when it has none.
std::string_view path_folder(std::string_view path);

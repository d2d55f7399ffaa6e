// Paths built from host names and directory entries, split into parts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "run_state/path_split.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The string may hold NUL bytes, but path_split gets c_str(), so the input bytes A, NUL, B are
  // split as just A.
  const std::string path(reinterpret_cast<const char*>(data), size);
  // Each array has one byte beyond its size constant, and that last index holds the guard.
  char drive[kPathDriveSize + 1], directory[kPathDirectorySize + 1], name[kPathNameSize + 1],
      extension[kPathExtensionSize + 1];
  // A guard byte after every buffer must survive.
  drive[kPathDriveSize] = directory[kPathDirectorySize] = name[kPathNameSize] =
      extension[kPathExtensionSize] = '\x7F';
  int flags = path_split(path.c_str(), drive, directory, name, extension);
  if (drive[kPathDriveSize] != '\x7F' || directory[kPathDirectorySize] != '\x7F' ||
      name[kPathNameSize] != '\x7F' || extension[kPathExtensionSize] != '\x7F')
    std::abort();
  // Each size counts the terminator, so the longest text of a part is one byte shorter than its
  // size.
  if (std::strlen(drive) >= kPathDriveSize || std::strlen(directory) >= kPathDirectorySize ||
      std::strlen(name) >= kPathNameSize || std::strlen(extension) >= kPathExtensionSize)
    std::abort();
  // The kPathName flag must be set exactly when the name part is not empty.
  if (((flags & kPathName) != 0) != (name[0] != '\0')) std::abort();
  // Null outputs are allowed.
  if (path_split(path.c_str(), nullptr, nullptr, nullptr, nullptr) != flags) std::abort();
  return 0;
}

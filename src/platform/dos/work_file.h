// Rewriting a file through a work file: the new contents are written whole
// to the work file, which then takes the target's name in one rename, so
// the target is complete at every moment, old or new, and never deleted
// first.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace dos {

class WorkFile {
 public:
  WorkFile() = default;
  // A work file not committed is removed.
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Creates (or empties) the work file; mode as for File::open ("w" text,
  // "wb" binary). False when it cannot be created.
  bool open(std::string_view work_name, const char* mode = "w");
  File& file() { return file_; }

  // Flushes and closes the work file and renames it over `target`. With
  // `written` false (the caller saw a write fail), or when any step fails,
  // the work file is removed and the target stays as it was. True only
  // when the target now holds everything written.
  bool commit(std::string_view target, bool written = true);
  // Closes and removes the work file; the target stays as it was.
  void discard();

 private:
  File file_;
  std::string name_;
};

}  // namespace dos

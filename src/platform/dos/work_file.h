// Rewriting a file through a work file: the new contents are written whole
// to the work file, which then takes the target's name in one rename, so
// the target is complete at every moment, old or new, and never deleted
// first. The work file is synced before the rename and the directory after
// it: a power loss leaves the old target or the new one, never an empty one.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace dos {

class WorkFile {
 public:
  WorkFile() = default;
  // A work file neither committed nor released is removed.
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Creates (or empties) the work file; mode as for File::open ("w" text,
  // "wb" binary). False when it cannot be created.
  bool open(std::string_view work_name, const char* mode = "w");
  File& file() { return file_; }

  // finish, then replace; on any failure the work file is removed and the
  // target stays as it was. True only when the target now holds
  // everything written.
  bool commit(std::string_view target, bool written = true);

  // The steps of a commit, for callers that do more between them.
  // Flushes, syncs and closes the work file; with `written` false (the
  // caller saw a write fail), or when a step fails, it is removed.
  bool finish(bool written = true);
  // Renames the finished work file over `target`. False leaves it in place.
  bool replace(std::string_view target);
  // Leaves the work file on the disk for a later run to find.
  void release();

  // Closes and removes the work file; the target stays as it was.
  void discard();

 private:
  File file_;
  std::string name_;
};

}  // namespace dos

// Rewriting a file through a work file: the new contents are written whole
// to a work file of the program's own (own_files.h) beside the target,
// which then takes the target's name in one rename, so the target is
// complete at every moment, old or new, and never deleted first. A target
// that is a link is rewritten where the link leads. The work file is synced
// before the rename and the directory after it: a power loss leaves the old
// target or the new one, never an empty one. Before the rename the target
// is checked to be the file that was read: a target changed meanwhile is
// kept, and the work takes a free name beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/own_files.h"

namespace dos {

class WorkFile {
 public:
  WorkFile() = default;
  // A work file neither committed nor released is removed.
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Makes the work file for `target` (a DOS path); mode as for File::open
  // ("w" text, "wb" binary). False when it cannot be made.
  bool open(std::string_view target, const char* mode = "w");
  File& file() { return file_; }

  // The target must still be this file when it is replaced (the one the
  // caller read), or still be absent. When it is not, the work is kept
  // beside it, or, where the work is worth nothing without the file it was
  // made from, discarded.
  enum class IfChanged { keep, discard };
  void expect(const FileIdentity& identity, IfChanged if_changed = IfChanged::keep) {
    expected_ = identity;
    if_changed_ = if_changed;
  }
  void expect_absent() { expected_ = FileIdentity{}; }

  // finish, then replace; on any failure the work file is removed and the
  // target stays as it was. True only when the target now holds
  // everything written.
  bool commit(bool written = true);

  // The steps of a commit, for callers that do more between them.
  // Flushes, syncs and closes the work file; with `written` false (the
  // caller saw a write fail), or when a step fails, it is removed.
  bool finish(bool written = true);
  // Renames the finished work file over the target. False leaves it in
  // place, or, when the target is not the one expected, beside it under
  // the name kept_as() tells (or nowhere, as expect() asked).
  bool replace();
  // The target was not the one expected.
  bool target_changed() const { return target_changed_; }
  // Leaves the work file on the disk for a later run to find.
  void release();
  // Closes and removes the work file; the target stays as it was.
  void discard();

  // The DOS name the work was kept under, when the target had changed.
  const std::string& kept_as() const { return kept_as_; }
  // The work file, for a journal that renames it later.
  const OwnFile& own() const { return own_; }
  // The host file the work replaces (links followed), and its DOS path.
  const std::string& target_host() const { return target_; }
  const std::string& target_dos() const { return target_dos_; }
  const std::optional<FileIdentity>& expected() const { return expected_; }

 private:
  File file_;
  OwnFile own_;
  std::string target_, target_dos_;
  std::optional<FileIdentity> expected_;
  IfChanged if_changed_ = IfChanged::keep;
  bool target_changed_ = false;
  std::string kept_as_;
};

// Whether host file `host` is what `expected` says: that file, or absent
// (an empty identity). No expectation: whatever it is.
bool still_expected(const std::string& host, const std::optional<FileIdentity>& expected);

}  // namespace dos

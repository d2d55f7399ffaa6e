// One VELDOR at a time changes the files of a folder. The lock is a file
// of the folder created exclusively, holding the process id and host name
// of its holder (as git's index.lock keeps out a second writer). A lock
// whose process is gone from this host is stale and taken over. Taking a
// folder's lock first makes the rest of any change a cut-off run left in
// its journal (journal.h), then removes the own files left by processes
// that are gone (own_files.h). Within one process the lock nests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Who holds a folder's lock.
struct LockHolder {
  std::string host;
  long pid = 0;  // 0 when the lock file could not be read
};

class FolderLock {
 public:
  enum class State {
    taken,        // held by this process now
    busy,         // another process holds it: holder() tells which
    unavailable,  // no lock can be made here (a folder that cannot be written)
  };

  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of DOS directory `dos_dir` ("" or "." for the current
  // one, else a path as the DOS layer takes it).
  State take(std::string_view dos_dir);
  void release();
  bool held() const { return held_; }

  const LockHolder& holder() const { return holder_; }
  // What making the rest of a cut-off change kept aside (DOS names), and
  // whether some of it could not be made, when this take was the first.
  const std::vector<std::string>& kept_aside() const { return kept_; }
  bool recovery_failed() const { return recovery_failed_; }

 private:
  std::string host_dir_;
  bool held_ = false;
  LockHolder holder_;
  std::vector<std::string> kept_;
  bool recovery_failed_ = false;
};

// The host directory of a DOS directory, as FolderLock resolves it; empty
// when it cannot be resolved.
std::string lock_folder_of(std::string_view dos_dir);

}  // namespace dos

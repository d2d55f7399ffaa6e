// A screen that changes the files of a folder holds the folder's lock
// while it does (platform/dos/folder_lock.h). When another VELDOR holds
// it, the list area says so, naming its host and process, and the user
// tries again or leaves the action: nothing is changed without the lock.
// Whatever the rest of a change cut off earlier kept aside is named too.
// The list area is put back as it was afterwards.
#pragma once

#include <string_view>

#include "platform/dos/folder_lock.h"

// Says what the first take of a folder's lock found of a change cut off
// earlier: the files it kept aside, or that its rest could not be made.
// Nothing when there was none.
void tell_recovery(const dos::FolderLock& lock);

class FolderGuard {
 public:
  // The lock of DOS directory `dos_dir` ("" for the current one).
  explicit FolderGuard(std::string_view dos_dir = "");
  // True when the action may go on: the lock is held, or the folder can
  // hold none (it cannot be written, so nothing in it can be changed).
  bool held() const { return go_on_; }

 private:
  dos::FolderLock lock_;
  bool go_on_ = false;
};

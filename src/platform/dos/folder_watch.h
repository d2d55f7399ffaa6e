// Entries coming and going in host folders, as the kernel reports them: a
// listing the program keeps may follow its own changes in place and still
// learn of every change made by others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

struct FolderEvent {
  int watch = -1;
  bool overflow = false;   // events were lost: no listing can be trusted
  bool watch_gone = false; // the folder itself went (or was moved): the watch ends
  bool made = false;       // an entry came (created, linked or moved in)
  bool gone = false;       // an entry went (removed or moved out)
  std::string name;
};

// Starts watching a host folder for entries that come and go. -1 when it
// cannot be watched, or sits on a file system whose changes by other
// machines the kernel would not report (network and user-space ones).
int watch_folder(const std::string& host_dir);

// Watches are made anew when this changes (a child process after fork
// starts with none).
unsigned folder_watch_generation();

// The events reported since the last call, in order; empty when none.
const std::vector<FolderEvent>& take_folder_events();

}  // namespace dos

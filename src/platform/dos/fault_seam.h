// Every step by which the DOS layer changes the disk, and every read of a
// file or a folder, passes through here, so that tests can make any one of
// them fail, or end the process just before it, and show what a program
// left behind and what it said.
#pragma once

#include <functional>

namespace dos {

enum class DiskStep {
  look,    // a file looked up to tell whether it is there
  create,  // a file opened for writing
  write,   // bytes handed to the host
  flush,   // a buffer written out
  sync,    // a file or a directory made durable
  close,
  rename,
  remove,
  open,    // a file opened for reading only
  read,    // bytes asked of the host
  list,    // a folder's entries read
};

// The hook sees each step before it is made; true makes the step fail as
// the host would. No hook: every step goes ahead.
using DiskStepHook = std::function<bool(DiskStep)>;
void set_disk_step_hook(DiskStepHook hook);

// True when the step must fail.
bool disk_step_fails(DiskStep step);

}  // namespace dos

/*
 * Holds one hook for the whole process and asks it, when set, whether a step must fail.
 */
#include "platform/dos/fault_seam.h"

#include <utility>

namespace dos {

namespace {

DiskStepHook& hook() {
  static DiskStepHook h;
  return h;
}

}  // namespace

void set_disk_step_hook(DiskStepHook h) { hook() = std::move(h); }

bool disk_step_fails(DiskStep step) {
  const DiskStepHook& h = hook();
  return h && h(step);
}

}  // namespace dos

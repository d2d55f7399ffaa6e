// A key script typed into a live run before the person at the keyboard goes
// on. {wait:S} waits S real seconds; a key from the person ends the script.
#pragma once

#include <cstdint>

#include "frontend/key_script.h"
#include "platform/machine.h"

namespace frontend {

class LiveScript {
 public:
  LiveScript() = default;
  explicit LiveScript(KeyScript script) : script_(std::move(script)) {}

  bool active() const { return !script_.empty(); }
  // Moves the script on at a keyboard wait or poll: runs checkpoints, passes
  // waits whose time is up, and queues at most one key. True when a key was
  // queued.
  bool feed(pc98::Machine& m, uint64_t now_ms);
  // When the current wait of the script ends (UINT64_MAX: nothing pending).
  uint64_t wake_at() const;
  // The person took over: the rest of the script is dropped.
  void abandon() { script_.clear(); }

 private:
  KeyScript script_;
  uint64_t wait_until_ = 0;
  bool waiting_ = false;
};

}  // namespace frontend

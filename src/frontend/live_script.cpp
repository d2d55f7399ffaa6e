/*
 * Works through the script from the front, a bit at each keyboard call, keeping the deadline of a
 * running wait between calls.
 */
#include "frontend/live_script.h"

namespace frontend {

bool LiveScript::feed(pc98::Machine& m, uint64_t now_ms) {
  while (!script_.empty()) {
    ScriptItem& item = script_.front();
    switch (item.kind) {
      case ScriptItem::Checkpoint: {
        // Moved out and popped before it runs: popping destroys the item, and the callback may
        // then change the script.
        auto fn = std::move(item.check);
        script_.pop_front();
        if (fn) fn();
        break;
      }
      case ScriptItem::Key:
        m.key_push(item.key);
        script_.pop_front();
        return true;
      case ScriptItem::Wait:
        // A wait counts from the feed that first reaches it: 1500 ms met at 10000 ends at 11500.
        if (!waiting_) {
          waiting_ = true;
          wait_until_ = now_ms + item.wait_ms;
        }
        if (now_ms < wait_until_) return false;
        waiting_ = false;
        script_.pop_front();
        break;
    }
  }
  return false;
}

uint64_t LiveScript::wake_at() const {
  if (script_.empty()) return UINT64_MAX;
  if (script_.front().kind == ScriptItem::Wait && waiting_) return wait_until_;
  return 0;  // something to do at once
}

}  // namespace frontend

/*
 * Feeds scripted keys to the machine and moves its clock by the script's waits, not by real time.
 * Keys and waits are taken from the front of the script only while no key is waiting; an empty
 * script then ends the run by throwing PowerOff.
 */
#include "frontend/headless/headless_frontend.h"

namespace frontend {

void HeadlessFrontEnd::end_of_script() {
  if (on_end_) {
    // Cleared before the call, so a callback that itself asks for input does not run again.
    auto fn = std::move(on_end_);
    on_end_ = nullptr;
    fn();
  }
  throw pc98::PowerOff{};
}

bool HeadlessFrontEnd::run_checkpoint() {
  if (script_.empty() || script_.front().kind != ScriptItem::Checkpoint) return false;
  auto fn = std::move(script_.front().check);
  script_.pop_front();
  if (fn) fn();
  return true;
}

void HeadlessFrontEnd::wait_input(int timeout_ms) {
  auto& m = pc98::machine();
  uint64_t left = timeout_ms < 0 ? UINT64_MAX : static_cast<uint64_t>(timeout_ms);
  while (!m.key_waiting()) {
    if (run_checkpoint()) continue;
    if (script_.empty()) end_of_script();
    ScriptItem& item = script_.front();
    if (item.kind == ScriptItem::Key) {
      m.key_push(item.key);
      script_.pop_front();
      return;
    }
    // Idle time passes on the virtual clock.
    if (item.wait_ms > left) {
      // With 30 ms left, a wait of 100 advances the clock by 30 and keeps 70 for the next call.
      m.advance_clock(left);
      item.wait_ms -= left;
      return;  // the timed wait ends without a key
    }
    m.advance_clock(item.wait_ms);
    if (left != UINT64_MAX) left -= item.wait_ms;
    script_.pop_front();
  }
}

void HeadlessFrontEnd::poll_input() {
  auto& m = pc98::machine();
  while (run_checkpoint()) {
  }
  if (m.key_waiting()) return;
  if (script_.empty()) end_of_script();
  ScriptItem& item = script_.front();
  if (item.kind == ScriptItem::Key) {
    m.key_push(item.key);
    script_.pop_front();
    return;
  }
  // A poll lets a millisecond pass, so polling loops move on through waits.
  m.advance_clock(item.wait_ms ? 1 : 0);
  if (item.wait_ms <= 1) script_.pop_front();
  else --item.wait_ms;
}

}  // namespace frontend

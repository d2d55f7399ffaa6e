#include "frontend/live_frontend.h"

#include <algorithm>

#include "frontend/screen_state.h"

namespace frontend {

namespace {
// Polling loops still see the screen change about 60 times a second.
constexpr uint64_t kPollPresentMs = 16;
}  // namespace

void LiveFrontEnd::check_power_off() {
  if (pc98::machine().power_off_requested()) throw pc98::PowerOff{};
}

void LiveFrontEnd::wait_input(int timeout_ms) {
  auto& m = pc98::machine();
  const uint64_t start = m.monotonic_ms();
  const uint64_t deadline =
      timeout_ms < 0 ? UINT64_MAX : start + static_cast<uint64_t>(timeout_ms);
  for (;;) {
    take_input();
    uint64_t now = m.monotonic_ms();
    if (!m.key_waiting()) script_.feed(m, now);
    present();
    if (m.key_waiting() || now >= deadline) return;
    uint64_t wake = std::min(deadline, script_.wake_at());
    if (blinks(m)) wake = std::min(wake, next_blink_turn(now));
    uint64_t sleep = wake > now ? wake - now : 0;
    int ms = static_cast<int>(std::min<uint64_t>(sleep, static_cast<uint64_t>(max_sleep_ms_)));
    if (ms > 0) sleep_for_input(ms);
  }
}

void LiveFrontEnd::poll_input() {
  auto& m = pc98::machine();
  take_input();
  if (m.key_waiting()) return;
  uint64_t now = m.monotonic_ms();
  if (script_.feed(m, now)) return;
  if (now - last_present_ms_ >= kPollPresentMs) present();
  // A poll takes a millisecond, as in scripted runs: polling loops never
  // spin the processor.
  sleep_for_input(1);
  take_input();
}

}  // namespace frontend

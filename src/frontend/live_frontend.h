// What the window and the terminal share: how a keyboard wait or poll of the
// machine becomes presenting, feeding the key script and sleeping until
// input, the script's next step, the next blink turn or the end of the wait.
#pragma once

#include <cstdint>

#include "frontend/key_script.h"
#include "frontend/live_script.h"
#include "platform/machine.h"

namespace frontend {

class LiveFrontEnd : public pc98::FrontEnd {
 public:
  void wait_input(int timeout_ms) final;
  void poll_input() final;

 protected:
  LiveFrontEnd(KeyScript keys, int max_sleep_ms)
      : script_(std::move(keys)), max_sleep_ms_(max_sleep_ms) {}

  // Takes what the person typed into the machine's keyboard; throws
  // PowerOff once the program is to end.
  virtual void take_input() = 0;
  virtual void present() = 0;
  // Sleeps at most `ms` or until input arrives.
  virtual void sleep_for_input(int ms) = 0;
  // Whether the picture changes when the blink phase turns.
  virtual bool blinks(const pc98::Machine& m) const = 0;

  // A key from the person ends the script.
  void person_typed() { script_.abandon(); }
  void presented_at(uint64_t ms) { last_present_ms_ = ms; }
  static void check_power_off();

 private:
  LiveScript script_;
  const int max_sleep_ms_;
  uint64_t last_present_ms_ = 0;
};

}  // namespace frontend

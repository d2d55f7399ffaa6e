// What a live front end last put on the display, so it redraws only when the
// machine's screen has changed or the blink phase has turned.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace frontend {

class ScreenState {
 public:
  // True when text, attributes, CRT state, planes and palette are all as
  // they were at the last take().
  bool same_as(const pc98::Machine& m) const;
  void take(const pc98::Machine& m);
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  pc98::TextVram text_{};
  pc98::Crt crt_{};
  pc98::GraphicScreen graphics_{};
};

// Whether the blink phase matters for the picture: a shown, blinking cell on
// a visible row, or a shown, blinking hardware cursor.
bool screen_blinks(const pc98::Machine& m);

// The first millisecond after now_ms at which the blink phase differs from
// the phase at now_ms.
uint64_t next_blink_turn(uint64_t now_ms);

}  // namespace frontend

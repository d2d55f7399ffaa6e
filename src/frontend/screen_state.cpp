/*
 * Lets a front end skip redrawing by comparing the machine's screen with a saved copy, and tells
 * it when blinking alone calls for a redraw. The comparison fails until a copy has been taken, and
 * again after it is forgotten.
 */
#include "frontend/screen_state.h"

#include "render/compositor.h"

namespace frontend {

namespace {

bool same_crt(const pc98::Crt& a, const pc98::Crt& b) {
  return a.mode_byte == b.mode_byte && a.display_start == b.display_start &&
         a.cursor_offset == b.cursor_offset && a.cursor_shown == b.cursor_shown &&
         a.cursor_blinking == b.cursor_blinking;
}

bool same_graphics(const pc98::GraphicScreen& a, const pc98::GraphicScreen& b) {
  return a.analog_mode == b.analog_mode && a.has_intensity_plane == b.has_intensity_plane &&
         a.palette == b.palette && a.planes == b.planes;
}

}  // namespace

bool ScreenState::same_as(const pc98::Machine& m) const {
  return valid_ && same_crt(crt_, m.crt) && text_.chars == m.text.chars &&
         text_.attrs == m.text.attrs && same_graphics(graphics_, m.graphics);
}

void ScreenState::take(const pc98::Machine& m) {
  text_ = m.text;
  crt_ = m.crt;
  graphics_ = m.graphics;
  valid_ = true;
}

bool screen_blinks(const pc98::Machine& m) {
  if (m.crt.cursor_shown && m.crt.cursor_blinking) return true;
  // Cells beyond the visible rows are left out, so a leftover blink attribute there causes no
  // redraws.
  int cells = m.crt.rows() * pc98::kTextColumns;
  for (int i = 0; i < cells; ++i) {
    uint16_t a = m.text.attrs[static_cast<size_t>(i)];
    if ((a & pc98::kAttrShown) && (a & pc98::kAttrBlink)) return true;
  }
  return false;
}

uint64_t next_blink_turn(uint64_t now_ms) {
  // The phase is a function of the clock only; find its next edge by steps,
  // then narrow it down to the millisecond.
  const bool phase = render::blink_phase(now_ms);
  constexpr uint64_t kStep = 16;
  constexpr uint64_t kLimit = 4000;
  uint64_t lo = now_ms;
  uint64_t hi = now_ms + kStep;
  // Steps of 16 ms keep lo in the old phase. A clock that does not turn ends the search at now_ms
  // + 4016, the first step past the limit.
  while (render::blink_phase(hi) == phase) {
    lo = hi;
    hi += kStep;
    if (hi - now_ms > kLimit) return hi;  // a clock that never turns
  }
  // Halves the gap while lo keeps the old phase and hi the new. From 1000 with a turn at 1037, the
  // steps leave 1032 and 1048; hi then goes to 1040, 1038 and 1037.
  while (hi - lo > 1) {
    uint64_t mid = lo + (hi - lo) / 2;
    if (render::blink_phase(mid) == phase) lo = mid;
    else hi = mid;
  }
  return hi;
}

}  // namespace frontend

// RGB colours on a terminal: exact where it can show them (direct colour, or
// a palette it lets us redefine), the nearest of its colours otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace frontend {

// Nearest entry of the xterm 256-colour cube and grey ramp (16-255).
int nearest_xterm256(uint32_t rgb);
// Nearest of the first `count` (8 or 16) standard terminal colours.
int nearest_basic(uint32_t rgb, int count);

class TerminalColours {
 public:
  enum class Mode { Mono, Basic8, Basic16, Cube256, Redefine, Direct };

  // Looks at the terminal ncurses has opened.
  void start();
  Mode mode() const { return mode_; }
  // How many colours the terminal has (0: none).
  int count() const { return count_; }

  static constexpr int kReset = -1;
  // The colour pair for fg on bg. kReset when the terminal ran out of pairs
  // or colour slots: all are forgotten and everything drawn must be drawn
  // again. After a reset within the same frame, the default pair 0.
  int pair_for(uint32_t fg, uint32_t bg);
  void begin_frame() { reset_in_frame_ = false; }

 private:
  int colour_for(uint32_t rgb);  // -1: out of slots
  void forget();

  Mode mode_ = Mode::Mono;
  int count_ = 0;
  int max_pairs_ = 0;
  int next_pair_ = 1;
  int next_slot_ = 16;
  int max_slot_ = 0;
  bool reset_in_frame_ = false;
  std::unordered_map<uint32_t, int> slots_;  // rgb -> colour number (Redefine: its slot)
  std::unordered_map<uint64_t, int> pairs_;  // (fg colour, bg colour) -> pair
};

// What to tell the person once the terminal is given back, when it showed
// the page's colours only roughly (fewer than 256 colours); "" otherwise.
std::string colours_notice(TerminalColours::Mode mode, int count);

}  // namespace frontend

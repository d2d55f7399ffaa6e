/*
 * Turns RGB values into ncurses colour and pair numbers. start() picks the mode from what the
 * terminal reports, so ncurses must be open by then; pair_for() then sends both colours through
 * colour_for() and remembers the results in slots_ and pairs_. When either supply runs out, both
 * maps are dropped together and numbers already on screen get new meanings, which is why the
 * caller has to redraw.
 */
#include "frontend/terminal/terminal_colours.h"

#include <ncursesw/curses.h>

#include <algorithm>

namespace frontend {

namespace {

// Squared channel differences weighted 3:4:2, so an error in green costs most. The largest result,
// 9 * 255 * 255 = 585225, stays below the 1 << 30 the searches start from.
int distance(uint32_t a, int r, int g, int b) {
  int dr = static_cast<int>((a >> 16) & 0xFF) - r;
  int dg = static_cast<int>((a >> 8) & 0xFF) - g;
  int db = static_cast<int>(a & 0xFF) - b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

constexpr uint32_t kBasic[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                 0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

}  // namespace

// The cube index is 36r + 6g + b; the greys follow from 232. For 0x808080 the cube's best is level
// 135 at distance 441, but grey step 12 is exactly 128, giving 244.
int nearest_xterm256(uint32_t rgb) {
  int best = 16, best_d = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    int d = distance(rgb, kCubeLevels[i / 36], kCubeLevels[(i / 6) % 6], kCubeLevels[i % 6]);
    if (d < best_d) best_d = d, best = 16 + i;
  }
  for (int i = 0; i < 24; ++i) {
    int v = 8 + 10 * i;
    int d = distance(rgb, v, v, v);
    if (d < best_d) best_d = d, best = 232 + i;
  }
  return best;
}

int nearest_basic(uint32_t rgb, int count) {
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < count; ++i) {
    uint32_t c = kBasic[i];
    int d = distance(rgb, static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF),
                     static_cast<int>(c & 0xFF));
    if (d < best_d) best_d = d, best = i;
  }
  return best;
}

void TerminalColours::start() {
  forget();
  count_ = 0;
  if (!has_colors() || start_color() == ERR) {
    mode_ = Mode::Mono;
    return;
  }
  max_pairs_ = COLOR_PAIRS;
  count_ = COLORS;
  // Order matters: a terminal passing an earlier test usually passes the later ones too.
  if (COLORS >= 0x1000000 && tigetflag(const_cast<char*>("RGB")) > 0) mode_ = Mode::Direct;
  else if (COLORS >= 256 && can_change_color()) mode_ = Mode::Redefine;
  else if (COLORS >= 256) mode_ = Mode::Cube256;
  else if (COLORS >= 16) mode_ = Mode::Basic16;
  else if (COLORS >= 8) mode_ = Mode::Basic8;
  else mode_ = Mode::Mono;
  max_slot_ = std::min(COLORS, 256);
}

// Pair 0 is the terminal's default and is not handed out; slots below 16 keep their colours.
void TerminalColours::forget() {
  slots_.clear();
  pairs_.clear();
  next_pair_ = 1;
  next_slot_ = 16;
}

int TerminalColours::colour_for(uint32_t rgb) {
  if (mode_ == Mode::Mono) return 0;
  if (mode_ == Mode::Direct) return static_cast<int>(rgb < 8 ? 8 : rgb);  // 0-7 would mean the ANSI colours
  // A screen has a handful of colours: each is looked up once.
  auto it = slots_.find(rgb);
  if (it != slots_.end()) return it->second;
  int colour = 0;
  if (mode_ == Mode::Basic8) {
    colour = nearest_basic(rgb, 8);
  } else if (mode_ == Mode::Basic16) {
    colour = nearest_basic(rgb, 16);
  } else if (mode_ == Mode::Cube256) {
    colour = nearest_xterm256(rgb);
  } else {
    // The failure is not stored, so the same colour can get a slot after forget().
    if (next_slot_ >= max_slot_) return -1;
    colour = next_slot_++;
    // ncurses takes intensities from 0 to 1000: 128 becomes 501.
    auto scale = [](uint32_t v) { return static_cast<int>(v * 1000 / 255); };
    init_extended_color(colour, scale((rgb >> 16) & 0xFF), scale((rgb >> 8) & 0xFF),
                        scale(rgb & 0xFF));
  }
  slots_[rgb] = colour;
  return colour;
}

int TerminalColours::pair_for(uint32_t fg, uint32_t bg) {
  if (mode_ == Mode::Mono) return 0;
  int f = colour_for(fg);
  int b = colour_for(bg);
  if (f >= 0 && b >= 0) {
    // Keyed by colour numbers, so RGB values rounded to the same colours share one pair.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(f)) << 32) | static_cast<uint32_t>(b);
    auto it = pairs_.find(key);
    if (it != pairs_.end()) return it->second;
    if (next_pair_ < max_pairs_) {
      int pair = next_pair_++;
      init_extended_pair(pair, f, b);
      pairs_[key] = pair;
      return pair;
    }
  }
  // One reset a frame: a screen needing more than the terminal has would otherwise restart its
  // drawing endlessly.
  if (reset_in_frame_) return 0;
  reset_in_frame_ = true;
  forget();
  return kReset;
}

std::string colours_notice(TerminalColours::Mode mode, int count) {
  using Mode = TerminalColours::Mode;
  if (mode != Mode::Mono && mode != Mode::Basic8 && mode != Mode::Basic16) return "";
  // Mono can come with a count above zero: start() also picks it for fewer than 8 colours.
  const std::string has = count > 1 ? std::to_string(count) + " colours" : "no colours";
  return "veldor: this terminal has " + has +
         "; the page's own colours show with TERM=xterm-256color (or any terminal of 256 colours)\n";
}

}  // namespace frontend

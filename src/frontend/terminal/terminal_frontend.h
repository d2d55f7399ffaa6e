// The machine's text screen in a terminal (ncursesw): 80x25 cells, centred
// in a larger terminal, with the graphics beneath as cell colours, the
// keyboard, and the terminal given back on every way out.
#pragma once

#include "frontend/key_script.h"
#include "frontend/live_frontend.h"
#include "frontend/screen_state.h"
#include "frontend/signal_watch.h"
#include <optional>
#include <string>

#include "frontend/terminal/ambiguous_width.h"
#include "frontend/terminal/sixel_bands.h"
#include "frontend/terminal/terminal_cells.h"
#include "frontend/terminal/terminal_colours.h"
#include "frontend/terminal/terminal_options.h"
#include "frontend/terminal/terminal_title.h"
#include "platform/machine.h"

struct screen;  // ncurses' SCREEN; its header's macros stay out of here

namespace frontend {

class TerminalFrontEnd : public LiveFrontEnd {
 public:
  // Takes over the terminal on stdin/stdout; throws std::runtime_error when
  // they are no terminal ncurses can drive. What `options` leave to
  // Detect is asked of the terminal.
  explicit TerminalFrontEnd(KeyScript keys = {}, TerminalOptions options = {});
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  // While the terminal is too small: asks it once to grow, then shows what
  // it needs and waits until it is large enough (true) or the person
  // leaves (false).
  bool ready_to_start() override;
  void pump() override;
  void beep() override;
  void offer_clipboard(const std::string& utf8) override;
  // Narrow or Wide, as detected or given.
  AmbiguousWidth ambiguous_width() const { return ambiguous_; }
  // Sixel or Cells, as detected or given.
  PixelMode pixel_mode() const { return sixel_ ? PixelMode::Sixel : PixelMode::Cells; }

 private:
  void take_input() override;
  void present() override;
  void sleep_for_input(int ms) override;
  bool blinks(const pc98::Machine& m) const override;
  void read_keys();
  bool large_enough() const;
  void ask_to_grow();
  bool showing_too_small();
  void draw_too_small();
  void draw_cell(int row, int col, const TermCell& cell);
  bool draw_changed_cells();
  void place_ambiguous_cells();
  // The composed picture in sixel graphics instead of the cells.
  void present_pixels(uint64_t now);

  struct screen* screen_ = nullptr;
  SignalWatch signals_;
  TerminalColours colours_;
  TerminalTitle title_;
  bool utf8_ = true;
  bool clipboard_ = true;
  bool sixel_ = false;
  int cell_width_ = 8, cell_height_ = 16;  // pixels, as the terminal told
  std::optional<SixelBands> bands_;         // the picture as last sent
  int picture_scale_ = 0;
  render::Frame frame_;
  AmbiguousWidth ambiguous_ = AmbiguousWidth::Narrow;
  int top_ = 0, left_ = 0;  // where the 80x25 screen sits in the terminal

  ScreenState shown_;
  bool shown_blink_ = true;
  TermGrid next_{};
  TermGrid drawn_{};
  bool drawn_valid_ = false;
  bool too_small_ = false;
  bool resized_ = false;
  bool message_shown_ = false;
  bool asked_to_grow_ = false;
  int cursor_visibility_ = -1;
  int cursor_row_ = -1, cursor_col_ = -1;
};

}  // namespace frontend

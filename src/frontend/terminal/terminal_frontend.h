// The machine's text screen in a terminal (ncursesw): 80x25 cells with the
// graphics beneath as cell colours, the keyboard, and the terminal given
// back on every way out.
#pragma once

#include "frontend/key_script.h"
#include "frontend/live_waits.h"
#include "frontend/screen_state.h"
#include "frontend/signal_watch.h"
#include "frontend/terminal/terminal_cells.h"
#include "frontend/terminal/terminal_colours.h"
#include "platform/machine.h"

struct screen;  // ncurses' SCREEN; its header's macros stay out of here

namespace frontend {

class TerminalFrontEnd : public LiveFrontEnd {
 public:
  // Takes over the terminal on stdin/stdout; throws std::runtime_error when
  // they are no terminal ncurses can drive.
  explicit TerminalFrontEnd(KeyScript keys = {});
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void pump() override;
  void beep() override;

 private:
  void take_input() override;
  void present() override;
  void sleep_for_input(int ms) override;
  bool blinks(const pc98::Machine& m) const override;
  void read_keys();
  void draw_too_small();
  void draw_cell(int row, int col, const TermCell& cell);
  bool draw_changed_cells();

  struct screen* screen_ = nullptr;
  SignalWatch signals_;
  TerminalColours colours_;
  bool utf8_ = true;

  ScreenState shown_;
  bool shown_blink_ = true;
  TermGrid next_{};
  TermGrid drawn_{};
  bool drawn_valid_ = false;
  bool too_small_ = false;
  bool resized_ = false;
  bool message_shown_ = false;
  int cursor_visibility_ = -1;
  int cursor_row_ = -1, cursor_col_ = -1;
};

}  // namespace frontend

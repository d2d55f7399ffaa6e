// Gives the terminal back when the run ends in a way that skips the front
// end's destructor: exit() without unwinding, a crash or an abort.
#pragma once

namespace frontend {

// Call after ncurses has opened the terminal; `saved` is the terminal mode
// from before (a struct termios).
void arm_terminal_restore(const void* saved_termios);
// The terminal has been given back in the ordinary way.
void disarm_terminal_restore();

}  // namespace frontend

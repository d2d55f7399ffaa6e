// Gives the terminal back when the run ends in a way that skips the front
// end's destructor: exit() without unwinding, a crash or an abort.
#pragma once

#include <string>

namespace frontend {

// Call after ncurses has opened the terminal; `saved` is the terminal mode
// from before (a struct termios), `title_back` what gives the terminal its
// old title again (terminal_title.h).
void arm_terminal_restore(const void* saved_termios, const std::string& title_back);
// The terminal has been given back in the ordinary way.
void disarm_terminal_restore();

}  // namespace frontend

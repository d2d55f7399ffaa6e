// The terminal's title while VELDOR runs says where the keys are told (F1),
// as nothing on the 80x25 screen does; the old title comes back afterwards.
#pragma once

#include <string>

namespace frontend {

struct TerminalTitle {
  // Saves the old title on the terminal's title stack, then sets ours.
  std::string show;
  // Clears ours, then takes the old title back off the stack: a terminal
  // without the stack is left without a title rather than with ours.
  std::string give_back;
};

// For the terminal ncurses has opened: through its terminfo status line
// (tsl, fsl) where it has one, else by OSC 2 where TERM or the environment
// name a terminal known to take it; both empty for any other. `utf8`: the
// title may be UTF-8.
TerminalTitle terminal_title(bool utf8);

}  // namespace frontend

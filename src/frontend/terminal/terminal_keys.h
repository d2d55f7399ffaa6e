// Terminal keys (ncurses codes) as the machine's key codes.
#pragma once

namespace frontend {

// The machine's code for what getch() returned; -1 for keys it has none for.
int machine_key_for_curses(int ch);

}  // namespace frontend

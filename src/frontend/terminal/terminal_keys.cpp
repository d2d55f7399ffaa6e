#include "frontend/terminal/terminal_keys.h"

#include <ncursesw/curses.h>

namespace frontend {

int machine_key_for_curses(int ch) {
  switch (ch) {
    case KEY_UP: return 0x0B;
    case KEY_DOWN: return 0x0A;
    case KEY_LEFT: return 0x08;
    case KEY_RIGHT: return 0x0C;
    case KEY_ENTER:
    case '\r':
    case '\n': return 0x0D;
    case 0x1B: return 0x1B;
    case KEY_BACKSPACE:
    case 0x7F:
    case 0x08: return 0x08;
    case KEY_NPAGE: return 'u';  // ROLL UP
    case KEY_PPAGE: return 'd';  // ROLL DOWN
    default: break;
  }
  if (ch >= 0x20 && ch < 0x7F) return ch;
  return -1;
}

}  // namespace frontend

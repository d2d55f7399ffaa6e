/*
 * Looks special keys up in a switch first; printable ASCII then stands for itself, and the rest
 * gives -1.
 */
#include "frontend/terminal/terminal_keys.h"

#include <ncursesw/curses.h>

#include "platform/key_codes.h"

namespace frontend {

int machine_key_for_curses(int ch) {
  switch (ch) {
    case KEY_UP: return kKeyUp;
    case KEY_DOWN: return kKeyDown;
    case KEY_LEFT: return kKeyLeft;
    case KEY_RIGHT: return kKeyRight;
    case KEY_ENTER:
    case '\r':
    case '\n': return kKeyReturn;
    case 0x1B: return kKeyEsc;  // ESC itself
    case KEY_BACKSPACE:
    case 0x7F:
    case 0x08: return kKeyBackspace;
    case KEY_NPAGE: return kKeyRollUp;
    case KEY_PPAGE: return kKeyRollDown;
    case KEY_F(1): return kKeyHelp;
    default: break;
  }
  // 0x7F has already gone as backspace above; 'A' (0x41) comes back as 0x41.
  if (ch >= 0x20 && ch < 0x7F) return ch;
  return -1;
}

}  // namespace frontend

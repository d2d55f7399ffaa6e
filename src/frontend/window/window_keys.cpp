/*
 * Splits keyboard input between two lookups: keys without text go by keycode through a fixed
 * table, and typed characters pass through as their own ASCII value. Both answer -1 for what they
 * do not take.
 */
#include "frontend/window/window_keys.h"

#include "platform/key_codes.h"

namespace frontend {

int machine_key_for(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return kKeyUp;
    case SDLK_DOWN: return kKeyDown;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyReturn;
    case SDLK_ESCAPE: return kKeyEsc;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_BACKSPACE: return kKeyBackspace;
    // The names cross over: rolling the text up brings what follows into view, which is PageDown's
    // job.
    case SDLK_PAGEDOWN: return kKeyRollUp;
    case SDLK_PAGEUP: return kKeyRollDown;
    case SDLK_F1: return kKeyHelp;
    default: return -1;
  }
}

int machine_key_for_text(const char* utf8) {
  if (!utf8 || !utf8[0] || utf8[1]) return -1;  // one ASCII character only
  unsigned char c = static_cast<unsigned char>(utf8[0]);
  if (c > 0x20 && c < 0x7F) return c;
  return -1;
}

}  // namespace frontend

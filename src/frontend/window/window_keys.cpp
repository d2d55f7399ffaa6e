#include "frontend/window/window_keys.h"

namespace frontend {

int machine_key_for(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return 0x0B;
    case SDLK_DOWN: return 0x0A;
    case SDLK_LEFT: return 0x08;
    case SDLK_RIGHT: return 0x0C;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 0x0D;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_PAGEDOWN: return 'u';  // ROLL UP
    case SDLK_PAGEUP: return 'd';    // ROLL DOWN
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

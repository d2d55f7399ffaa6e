// The window's keys as the machine's key codes.
#pragma once

#include <SDL.h>

namespace frontend {

// Code of a key without text of its own (cursor keys, RETURN, ESC, BS, the
// space bar, ROLL UP/DOWN on PageDown/PageUp, F1 for the screen's keys); -1
// when it has none.
int machine_key_for(SDL_Keycode key);

// Code of a typed character (letters, digits, signs); -1 for anything the
// keyboard does not deliver, such as characters beyond ASCII or the space
// (which comes as a key).
int machine_key_for_text(const char* utf8);

}  // namespace frontend

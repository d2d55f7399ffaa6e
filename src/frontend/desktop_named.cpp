/*
 * Looks the variables up in the environment, where one set to an empty string counts as unset.
 */
#include "frontend/desktop_named.h"

#include <cstdlib>
#include <initializer_list>

namespace frontend {

bool desktop_named() {
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace frontend

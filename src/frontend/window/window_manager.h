// Whether someone on the desktop puts a window in full screen when asked.
#pragma once

#include <SDL.h>

namespace frontend {

// True on X when a window manager of the desktop standard runs (it takes
// the full-screen request); false on a bare X server, where the request
// goes unanswered. Other desktops (Wayland) always have a compositor that
// takes it.
bool window_manager_does_fullscreen(SDL_Window* window);

}  // namespace frontend

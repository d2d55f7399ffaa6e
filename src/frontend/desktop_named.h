// Whether the environment names a desktop a window could open on, known
// before SDL is loaded: without one the window is not even tried.
#pragma once

namespace frontend {

// SDL_VIDEODRIVER, DISPLAY (x11) or WAYLAND_DISPLAY (wayland) is set.
bool desktop_named();

// Why no window opens when none is named.
inline constexpr const char* kNoDesktopNamed = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";

}  // namespace frontend

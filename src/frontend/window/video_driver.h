// SDL's video on a display a person can see. Left to itself SDL falls back
// to a driver that draws nowhere, and the window would open unseen.
#pragma once

namespace frontend {

// Starts SDL's video with the driver the user names in SDL_VIDEODRIVER, or
// else with the desktop the environment names (x11 for DISPLAY, wayland for
// WAYLAND_DISPLAY); throws std::runtime_error with the reason when none of
// them opens.
void open_video();

}  // namespace frontend

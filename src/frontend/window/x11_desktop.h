// What the window has to settle with X itself, beyond what SDL does.
#pragma once

#include <SDL.h>

namespace frontend {

// True on X when a window manager of the desktop standard runs (it takes
// the full-screen request); false on a bare X server, where the request
// goes unanswered. Other desktops (Wayland) always have a compositor that
// takes it.
bool window_manager_does_fullscreen(SDL_Window* window);

// SDL wakes its own event wait by sending an event to the window over a
// second connection. When the window closes right after such a wait, the
// server may take the two connections' requests the other way round; the
// late event's BadWindow, read when SDL closes that connection, would end
// the process through Xlib's default handler before the run is finished.
// From this call on that one harmless error is passed over; every other
// goes to the handler that was there. Call before SDL opens the display.
void pass_over_late_wakeups();

}  // namespace frontend

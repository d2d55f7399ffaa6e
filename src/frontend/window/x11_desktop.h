// What the window has to settle with X itself, beyond what SDL does.
#pragma once

#include <SDL.h>

namespace frontend {

// True on X when a window manager of the desktop standard runs (it takes
// the full-screen request); false on a bare X server, where the request
// goes unanswered. Other desktops (Wayland) always have a compositor that
// takes it.
bool window_manager_does_fullscreen(SDL_Window* window);

// Names the window `title` (UTF-8) in the desktop standard's own property
// too. SDL writes an X window's names in the encoding of the C library's
// locale, which the program leaves at "C": the title bar would show the
// bytes of anything beyond ASCII one by one. Nothing happens off X.
void name_window_in_utf8(SDL_Window* window, const char* title);

// SDL wakes its own event wait by sending an event to the window over a
// second connection. When the window closes right after such a wait, the
// server may take the two connections' requests the other way round; the
// late event's BadWindow, read when SDL closes that connection, would end
// the process through Xlib's default handler before the run is finished.
// From this call on that one harmless error is passed over; every other
// goes to the handler that was there. Call before SDL opens the display.
void pass_over_late_wakeups();

}  // namespace frontend

#include "frontend/window/window_manager.h"

#include <SDL_syswm.h>

namespace frontend {

bool window_manager_does_fullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;

  // SDL loads libX11 at run time; we borrow the same library rather than
  // link it a second time.
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return true;
  auto intern_atom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(x11, "XInternAtom"));
  auto root_window =
      reinterpret_cast<decltype(&XDefaultRootWindow)>(SDL_LoadFunction(x11, "XDefaultRootWindow"));
  auto get_property =
      reinterpret_cast<decltype(&XGetWindowProperty)>(SDL_LoadFunction(x11, "XGetWindowProperty"));
  auto free_data = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(x11, "XFree"));
  bool found = true;
  if (intern_atom && root_window && get_property && free_data) {
    // A standard window manager names its check window on the root.
    Display* display = info.info.x11.display;
    Atom check = intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    found = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long items = 0, left = 0;
      unsigned char* data = nullptr;
      if (get_property(display, root_window(display), check, 0, 1, False, XA_WINDOW, &type,
                       &format, &items, &left, &data) == Success) {
        found = type == XA_WINDOW && format == 32 && items == 1;
        if (data) free_data(data);
      }
    }
  }
  SDL_UnloadObject(x11);
  return found;
}

}  // namespace frontend

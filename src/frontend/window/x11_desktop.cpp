#include "frontend/window/x11_desktop.h"

#include <SDL_syswm.h>
#include <X11/Xproto.h>

#include <cstring>

namespace frontend {

namespace {

// SDL loads libX11 at run time; we borrow the same library rather than
// link it a second time. It stays loaded: an error handler of ours may be
// in it.
void* libx11() {
  static void* library = SDL_LoadObject("libX11.so.6");
  return library;
}

// An Xlib function by its declaration and name; nullptr without libX11.
template <typename Function>
Function* x11_function(const char* name) {
  void* library = libx11();
  return library ? reinterpret_cast<Function*>(SDL_LoadFunction(library, name)) : nullptr;
}

XErrorHandler g_previous_handler = nullptr;

int on_x_error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return g_previous_handler ? g_previous_handler(display, error) : 0;
}

}  // namespace

void pass_over_late_wakeups() {
  static bool installed = false;
  if (installed) return;
  if (auto set_handler = x11_function<decltype(XSetErrorHandler)>("XSetErrorHandler")) {
    g_previous_handler = set_handler(on_x_error);
    installed = true;
  }
}

bool window_manager_does_fullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  auto intern_atom = x11_function<decltype(XInternAtom)>("XInternAtom");
  auto root_window = x11_function<decltype(XDefaultRootWindow)>("XDefaultRootWindow");
  auto get_property = x11_function<decltype(XGetWindowProperty)>("XGetWindowProperty");
  auto free_data = x11_function<decltype(XFree)>("XFree");
  if (!intern_atom || !root_window || !get_property || !free_data) return true;

  // A standard window manager names its check window on the root.
  Display* display = info.info.x11.display;
  Atom check = intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  if (get_property(display, root_window(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                   &items, &left, &data) != Success)
    return false;
  if (data) free_data(data);
  return type == XA_WINDOW && format == 32 && items == 1;
}

void name_window_in_utf8(SDL_Window* window, const char* title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  auto intern_atom = x11_function<decltype(XInternAtom)>("XInternAtom");
  auto change_property = x11_function<decltype(XChangeProperty)>("XChangeProperty");
  if (!intern_atom || !change_property) return;
  Display* display = info.info.x11.display;
  const Atom name = intern_atom(display, "_NET_WM_NAME", False);
  const Atom utf8 = intern_atom(display, "UTF8_STRING", False);
  // WM_NAME stays as SDL wrote it: tools that read only that one find the
  // window by its name's bytes.
  change_property(display, info.info.x11.window, name, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title),
                  static_cast<int>(std::strlen(title)));
}

}  // namespace frontend

#include "frontend/live_frontend.h"

#include <cstdlib>
#include <stdexcept>

#include "frontend/terminal/terminal_frontend.h"
#include "frontend/window/window_frontend.h"

namespace frontend {

namespace {

// Left to itself the window is tried only where a desktop is: without one,
// SDL could take over the machine's console screen from a remote login.
bool desktop_there() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<pc98::FrontEnd> open_live_frontend(LiveOptions options, std::string* error) {
  std::string why;
  if (options.kind == LiveOptions::Kind::Window ||
      (options.kind == LiveOptions::Kind::Automatic && desktop_there())) {
    try {
      WindowOptions w;
      w.scale = options.scale;
      w.fullscreen = options.fullscreen;
      w.screenshot_dir = options.screenshot_dir;
      w.keys = options.keys;  // kept for the terminal should the window fail
      return std::make_unique<WindowFrontEnd>(std::move(w));
    } catch (const std::runtime_error& e) {
      why = e.what();
      if (options.kind == LiveOptions::Kind::Window) {
        if (error) *error = why;
        return nullptr;
      }
    }
  }
  try {
    return std::make_unique<TerminalFrontEnd>(std::move(options.keys), options.ambiguous);
  } catch (const std::runtime_error& e) {
    if (error) *error = why.empty() ? e.what() : why + "; " + e.what();
    return nullptr;
  }
}

}  // namespace frontend

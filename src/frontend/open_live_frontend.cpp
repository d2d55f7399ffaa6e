#include "frontend/open_live_frontend.h"

#include <stdexcept>

#include "frontend/terminal/terminal_frontend.h"
#include "frontend/window/window_frontend.h"

namespace frontend {

std::unique_ptr<pc98::FrontEnd> open_live_frontend(LiveOptions options, std::string* error) {
  std::string why;
  // The window opens only on a desktop a person sees (open_video), never
  // through a driver that draws nowhere or takes over the console screen.
  if (options.kind != LiveOptions::Kind::Terminal) {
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

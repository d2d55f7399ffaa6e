/*
 * Starts SDL's video subsystem: a driver named by the user is the sole one tried, otherwise x11
 * and then wayland, each only if its variable is set; reasons for failure are gathered for the
 * exception.
 */
#include "frontend/window/video_driver.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "frontend/desktop_named.h"
#include "frontend/window/x11_desktop.h"

namespace frontend {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

void open_video() {
  pass_over_late_wakeups();
  const std::string named = env("SDL_VIDEODRIVER");
  if (!named.empty()) {
    // The user's choice stands, whatever driver it is.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    throw std::runtime_error("no display: SDL_VIDEODRIVER=" + named + ": " + SDL_GetError());
  }
  const struct {
    const char* driver;
    const char* variable;
  } desktops[] = {{"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}};
  std::string why;
  for (const auto& d : desktops) {
    const std::string where = env(d.variable);
    if (where.empty()) continue;
    // SDL picks its driver from this hint when video starts, so it is set before each try.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, d.driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return;
    if (!why.empty()) why += "; ";
    why += std::string("cannot open ") + d.variable + "=" + where + " (" + SDL_GetError() + ")";
  }
  // Otherwise the hint would keep the last driver tried.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (why.empty()) throw std::runtime_error(kNoDesktopNamed);
  throw std::runtime_error("no display: " + why);
}

}  // namespace frontend

// The window front end as a module of its own (veldor-window.so), loaded
// only when a window is tried, so that SDL and the many libraries it pulls
// in stay out of terminal and headless runs. The module takes the rest of
// the program from the executable, which exports it.
#pragma once

#include <string>

#include "frontend/window/window_options.h"
#include "platform/frontend.h"

namespace frontend {

// Looked for beside the executable, then in <its directory>/../lib/veldor/.
inline constexpr const char* kWindowModuleFile = "veldor-window.so";
inline constexpr const char* kOpenWindowSymbol = "veldor_open_window";

}  // namespace frontend

// The module's one entry: opens the window, or returns nullptr with the
// reason in `error` when no display can be had.
extern "C" pc98::FrontEnd* veldor_open_window(frontend::WindowOptions* options, std::string* error);

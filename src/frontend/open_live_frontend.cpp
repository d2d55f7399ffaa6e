#include "frontend/open_live_frontend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "frontend/desktop_named.h"
#include "frontend/terminal/terminal_frontend.h"
#include "frontend/window/window_module.h"

namespace frontend {

namespace {

using OpenWindow = decltype(&veldor_open_window);

// Where the window module may be: beside the program, then where an
// installation keeps it.
std::vector<std::string> window_module_places() {
  std::vector<char> exe(4096);
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
  if (n <= 0 || static_cast<size_t>(n) >= exe.size()) return {};
  std::string dir(exe.data(), static_cast<size_t>(n));
  dir.erase(dir.rfind('/') + 1);
  return {dir + kWindowModuleFile, dir + "../lib/veldor/" + kWindowModuleFile};
}

// The module's entry, or nullptr with the reason in `why`: that of the
// first place holding the module, else that of the first place of all.
OpenWindow load_window_module(std::string* why) {
  const std::vector<std::string> places = window_module_places();
  if (places.empty()) {
    *why = "cannot load the window front end: /proc/self/exe cannot be read";
    return nullptr;
  }
  bool found = false;
  for (const std::string& path : places) {
    // Never closed: SDL leaves threads and handlers behind.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) {
      if (auto entry = reinterpret_cast<OpenWindow>(dlsym(module, kOpenWindowSymbol))) return entry;
    }
    const char* said = dlerror();
    std::string reason = said ? said : "unknown error";
    // dlerror() often names the file first; it is named once.
    if (reason.compare(0, path.size() + 2, path + ": ") == 0) reason.erase(0, path.size() + 2);
    const bool there = access(path.c_str(), F_OK) == 0;
    if (why->empty() || (there && !found)) {
      *why = "cannot load the window front end " + path + ": " + reason;
      found = there;
    }
  }
  return nullptr;
}

std::unique_ptr<pc98::FrontEnd> open_window(WindowOptions options, std::string* why) {
  if (!desktop_named()) {
    *why = kNoDesktopNamed;
    return nullptr;
  }
  OpenWindow open = load_window_module(why);
  if (!open) return nullptr;
  return std::unique_ptr<pc98::FrontEnd>(open(&options, why));
}

}  // namespace

std::unique_ptr<pc98::FrontEnd> open_live_frontend(LiveOptions options, std::string* error) {
  std::string why;
  // The window opens only on a desktop a person sees (open_video), never
  // through a driver that draws nowhere or takes over the console screen.
  if (options.kind != LiveOptions::Kind::Terminal) {
    WindowOptions w;
    w.scale = options.scale;
    w.fullscreen = options.fullscreen;
    w.screenshot_dir = options.screenshot_dir;
    w.clipboard = options.clipboard;
    w.keys = options.keys;  // kept for the terminal should the window fail
    if (auto window = open_window(std::move(w), &why)) return window;
    if (options.kind == LiveOptions::Kind::Window) {
      if (error) *error = why;
      return nullptr;
    }
  }
  try {
    TerminalOptions t;
    t.ambiguous = options.ambiguous;
    t.pixels = options.pixels;
    t.clipboard = options.clipboard;
    return std::make_unique<TerminalFrontEnd>(std::move(options.keys), t);
  } catch (const std::runtime_error& e) {
    if (error) *error = why.empty() ? e.what() : why + "; " + e.what();
    return nullptr;
  }
}

}  // namespace frontend

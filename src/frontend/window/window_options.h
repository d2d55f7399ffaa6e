// How the window opens, without SDL: the launcher's side of the window
// module sees only this.
#pragma once

#include <string>

#include "frontend/key_script.h"

namespace frontend {

struct WindowOptions {
  int scale = 0;                 // multiples of 640x400; 0: the largest that fits
  bool fullscreen = false;
  std::string screenshot_dir = ".";
  KeyScript keys;                // typed before the person goes on
};

}  // namespace frontend

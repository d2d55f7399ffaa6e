// How the window opens, without SDL: the launcher's side of the window
// module sees only this.
#pragma once

#include <string>

#include "frontend/key_script.h"

namespace frontend {

// The window's scale: a whole factor 1 to kMaxWindowScale, or one of these.
constexpr int kScaleAutomatic = 0;  // a whole factor where one fills most of the desktop, else fit
constexpr int kScaleFit = -1;       // the largest 8:5 picture the window holds

struct WindowOptions {
  int scale = kScaleAutomatic;
  bool fullscreen = false;
  std::string screenshot_dir = ".";
  bool clipboard = true;         // clips also go to the desktop's clipboard
  KeyScript keys;                // typed before the person goes on
};

}  // namespace frontend

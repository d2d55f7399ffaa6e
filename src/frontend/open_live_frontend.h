// The front end of a run with a person at the keyboard: the window when a
// display can be opened, the terminal otherwise.
#pragma once

#include <memory>
#include <string>

#include "frontend/key_script.h"
#include "frontend/terminal/terminal_options.h"
#include "platform/machine.h"

namespace frontend {

struct LiveOptions {
  enum class Kind { Automatic, Window, Terminal };
  Kind kind = Kind::Automatic;
  int scale = 0;                     // window: a whole factor, or kScaleAutomatic / kScaleFit
  bool fullscreen = false;           // window: start in fullscreen
  std::string screenshot_dir = ".";  // window: where F12 writes veldor-NNNN.png
  // terminal: how wide it draws ambiguous-width characters (Detect: asks it)
  AmbiguousWidth ambiguous = AmbiguousWidth::Detect;
  PixelMode pixels = PixelMode::Detect;  // terminal: sixel or cells (Detect: asks it)
  bool clipboard = true;             // clips also go to the clipboard
  KeyScript keys;                    // typed first; {wait:S} waits S real seconds
};

// Opens the front end; nullptr with the reason in `error` when none can be
// opened (no display and no terminal, or the one asked for is not there).
std::unique_ptr<pc98::FrontEnd> open_live_frontend(LiveOptions options, std::string* error);

}  // namespace frontend

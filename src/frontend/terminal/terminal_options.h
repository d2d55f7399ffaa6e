// What the launcher may choose of the terminal front end.
#pragma once

#include "frontend/terminal/ambiguous_width.h"

namespace frontend {

// How the graphic screen reaches the terminal: the composed picture in
// sixel graphics, or coloured half-block cells under the text.
enum class PixelMode { Detect, Sixel, Cells };

struct TerminalOptions {
  AmbiguousWidth ambiguous = AmbiguousWidth::Detect;  // Detect: asks the terminal
  PixelMode pixels = PixelMode::Detect;               // Detect: asks the terminal
  bool clipboard = true;                              // clips also go out by OSC 52
};

}  // namespace frontend

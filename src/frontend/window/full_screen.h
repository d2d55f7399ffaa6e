// Full screen on and off for the window, with or without a window manager.
#pragma once

#include <SDL.h>

namespace frontend {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}
  void toggle();
  bool on() const { return on_; }

 private:
  SDL_Window* window_;
  bool on_ = false;
  // Without a window manager nobody answers SDL's request, so the window
  // itself is laid over the display and put back where it was.
  bool by_hand_ = false;
  SDL_Rect windowed_{};
};

}  // namespace frontend

/*
 * Switches the window to full screen through SDL where a window manager can do it, else by
 * stripping the border and stretching the window over its display.
 */
#include "frontend/window/full_screen.h"

#include "frontend/window/x11_desktop.h"

namespace frontend {

void FullScreen::toggle() {
  if (on_) {
    if (by_hand_) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    on_ = false;
    return;
  }
  // Kept for the way back, which has to undo the same method.
  by_hand_ = !window_manager_does_fullscreen(window_);
  if (!by_hand_) {
    on_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    return;
  }
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
  // Read before the border goes, as these are the values the way back restores.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
  on_ = true;
}

}  // namespace frontend

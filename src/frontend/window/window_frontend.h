// The machine's display in an SDL window: the 640x400 picture integer-scaled,
// the keyboard, a screenshot key (F12) and a fullscreen toggle (F11,
// Alt+Enter).
#pragma once

#include <SDL.h>

#include <string>

#include "frontend/key_script.h"
#include "frontend/live_script.h"
#include "frontend/screen_state.h"
#include "frontend/signal_watch.h"
#include "platform/machine.h"
#include "render/compositor.h"

namespace frontend {

struct WindowOptions {
  int scale = 2;                 // window size in multiples of 640x400
  bool fullscreen = false;
  std::string screenshot_dir = ".";
  KeyScript keys;                // typed before the person goes on
};

class WindowFrontEnd : public pc98::FrontEnd {
 public:
  // Opens the window; throws std::runtime_error when no display can be had.
  explicit WindowFrontEnd(WindowOptions options);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void wait_input(int timeout_ms) override;
  void poll_input() override;
  void pump() override;
  void beep() override;

 private:
  void handle_events();
  void handle_event(const SDL_Event& ev);
  void push_key(int code);
  void check_power_off();
  void present();
  void take_screenshot();
  void toggle_fullscreen();

  WindowOptions options_;
  LiveScript script_;
  SignalWatch signals_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
  bool fullscreen_ = false;

  render::Frame frame_;
  ScreenState shown_;
  bool shown_blink_ = true;
  bool needs_present_ = true;  // the window lost its picture (exposed, resized)
  uint64_t last_present_ms_ = 0;
};

}  // namespace frontend

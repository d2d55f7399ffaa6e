// The machine's display in an SDL window: the 640x400 picture centred on
// black in a window of any size, at a whole scale or fitted (window_fit.h)
// and drawn sharp bilinear, on the window surface (only the changed part is
// sent to the display, so an idle picture costs next to nothing even
// without a graphics card), the keyboard, a screenshot key (F12) and a
// fullscreen toggle (F11, Alt+Enter).
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/key_script.h"
#include "frontend/live_frontend.h"
#include "frontend/screen_state.h"
#include "frontend/signal_watch.h"
#include "frontend/window/full_screen.h"
#include "frontend/window/sharp_bilinear.h"
#include "frontend/window/window_fit.h"
#include "frontend/window/window_options.h"
#include "platform/machine.h"
#include "render/compositor.h"

namespace frontend {

class WindowFrontEnd : public LiveFrontEnd {
 public:
  // Opens the window; throws std::runtime_error when no display can be had.
  explicit WindowFrontEnd(WindowOptions options);
  ~WindowFrontEnd() override;
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  void pump() override;
  void beep() override;
  // The desktop's clipboard, which on X holds the text only while the
  // program that set it runs.
  void offer_clipboard(const std::string& utf8) override;

 private:
  void take_input() override;
  void present() override;
  void sleep_for_input(int ms) override;
  bool blinks(const pc98::Machine& m) const override;
  void handle_events();
  void handle_event(const SDL_Event& ev);
  void push_key(int code);
  // Puts the frame's dots x0..x1, y0..y1 (exclusive) on the window, scaled.
  void paint(int x0, int y0, int x1, int y1, bool whole);
  // The picture's pixels in `box` into the locked surface, the picture at `place`.
  void put_pixels(SDL_Surface* s, const PicturePlace& place, PixelBox box);
  // Full screen or maximised: the picture fits whatever the scale.
  bool on_whole_screen() const;
  void take_screenshot();
  // Says something in the title bar for a few seconds.
  void show_notice(const std::string& text);
  void end_notice_when_due(uint64_t now);
  void set_title(const std::string& title);
  void toggle_fullscreen();

  WindowOptions options_;
  SignalWatch signals_;
  SDL_Window* window_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  bool audio_tried_ = false;
  FullScreen fullscreen_{nullptr};
  uint64_t notice_until_ = 0;  // when the title's notice ends; 0: none shown

  render::Frame frame_;        // the picture now on the window
  render::Frame next_;
  ScreenState shown_;
  bool shown_blink_ = true;
  bool needs_present_ = true;  // the window lost its picture (exposed, resized)
  PicturePlace placed_;        // where the picture was last drawn
  std::optional<SharpBilinear> scaler_;
  std::vector<uint32_t> other_format_;  // pixels on their way to a surface of another format
};

}  // namespace frontend

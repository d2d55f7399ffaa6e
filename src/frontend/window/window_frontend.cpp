/*
 * Shows the machine's 640x400 picture in an SDL window and feeds the window's keys, text and close
 * requests to the machine. handle_events() drains SDL's queue; present() composes a frame only if
 * the machine's screen or a visible blink has changed, finds the box of changed dots and hands it
 * to paint(), which scales it into the window surface. Window events and mode switches don't draw:
 * they set needs_present_, and the next present() repaints everything. Notices borrow the title
 * bar until present() sees their time is up.
 */
#include "frontend/window/window_frontend.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "frontend/window/full_screen.h"
#include "frontend/window/screenshot_file.h"
#include "frontend/window/video_driver.h"
#include "frontend/window/window_fit.h"
#include "frontend/window/window_keys.h"
#include "frontend/window/x11_desktop.h"
#include "render/png_writer.h"

namespace frontend {

namespace {

// Longest sleep in one go, so a signal's flag is seen soon.
constexpr int kMaxSleepMs = 200;

// The title: the name, and the key that lists the keys.
constexpr const char* kName = "VELDOR";
constexpr const char* kTitle = "VELDOR — F1: キー一覧";
// How long a notice stays in the title bar.
constexpr uint64_t kNoticeMs = 4000;

}  // namespace

WindowFrontEnd::WindowFrontEnd(WindowOptions options)
    : LiveFrontEnd(std::move(options.keys), kMaxSleepMs), options_(std::move(options)) {
  // Only a whole factor is capped, so 12 becomes 8; other values pass through.
  if (options_.scale > 0) options_.scale = std::min(options_.scale, kMaxWindowScale);
  // Our own handlers turn signals into a clean end of the run.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The system's own window framebuffer: only changed rectangles travel,
  // no 3D pipeline wakes for a picture that hardly moves.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A constructor that throws gets no destructor call, so SDL is shut down here by hand, as again
  // below when the window fails.
  try {
    open_video();
  } catch (...) {
    SDL_Quit();
    throw;
  }

  SDL_Rect usable{};
  // Unknown bounds count as 0 x 0, from which the modes without a whole factor start at 640x400.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const PictureSize size = starting_window_size(usable.w, usable.h, options_.scale);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_RESIZABLE);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    // Copied before the clean-up, whose own SDL calls could replace the message.
    std::string why = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot open a window: " + why);
  }
  name_window_in_utf8(window_, kTitle);
  SDL_SetWindowMinimumSize(window_, render::kFrameWidth, render::kFrameHeight);
  fullscreen_ = FullScreen(window_);
  if (options_.fullscreen) toggle_fullscreen();
  SDL_StartTextInput();
}

WindowFrontEnd::~WindowFrontEnd() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | (audio_tried_ ? SDL_INIT_AUDIO : 0));
  SDL_Quit();
}

void WindowFrontEnd::push_key(int code) {
  // The person takes over from a key script that is still running.
  person_typed();
  pc98::machine().key_push(static_cast<uint16_t>(code));
}

void WindowFrontEnd::handle_event(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_QUIT:
      pc98::machine().request_power_off();
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) pc98::machine().request_power_off();
      else needs_present_ = true;  // exposed, resized, restored: show the picture again
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode key = ev.key.keysym.sym;
      // Taken before the key table, so Alt+Return is not pushed as a plain Return; a held key's
      // repeats are swallowed without flipping the mode back.
      if (key == SDLK_F11 || (key == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
        if (!ev.key.repeat) toggle_fullscreen();
        break;
      }
      if (key == SDLK_F12) {
        if (!ev.key.repeat) take_screenshot();
        break;
      }
      int code = machine_key_for(key);
      if (code >= 0) push_key(code);
      break;
    }
    case SDL_TEXTINPUT: {
      int code = machine_key_for_text(ev.text.text);
      if (code >= 0) push_key(code);
      break;
    }
    default:
      break;
  }
}

void WindowFrontEnd::handle_events() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle_event(ev);
  // Read after the queue is drained, so a signal ends the run even when no event came.
  if (signals_.raised()) pc98::machine().request_power_off();
}

void WindowFrontEnd::present() {
  auto& m = pc98::machine();
  uint64_t now = m.monotonic_ms();
  presented_at(now);
  end_notice_when_due(now);
  bool phase = render::blink_phase(now);
  // An inside-out box means no change: x0 stays 640 and x1 0, so the x0 < x1 test below fails.
  // Dots 10 to 12 changed in rows 5 and 7 give x0 10, x1 13, y0 5, y1 8.
  int x0 = render::kFrameWidth, y0 = render::kFrameHeight, x1 = 0, y1 = 0;
  if (!shown_.same_as(m) || (phase != shown_blink_ && screen_blinks(m))) {
    render::compose(m, phase, next_);
    shown_.take(m);
    shown_blink_ = phase;
    // The box around the dots that changed.
    for (int y = 0; y < render::kFrameHeight; ++y) {
      const uint32_t* a = &frame_.pixels[static_cast<size_t>(y * render::kFrameWidth)];
      const uint32_t* b = &next_.pixels[static_cast<size_t>(y * render::kFrameWidth)];
      if (std::equal(a, a + render::kFrameWidth, b)) continue;
      // The rows are known to differ, so both scans stop at a differing dot without a bounds
      // check.
      int first = 0, last = render::kFrameWidth - 1;
      while (a[first] == b[first]) ++first;
      while (a[last] == b[last]) --last;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last + 1);
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
    // Painting reads frame_, so the swap has to come first; the old picture left in next_ is
    // composed over next time.
    std::swap(frame_, next_);
  }
  if (needs_present_) {
    needs_present_ = false;
    paint(0, 0, render::kFrameWidth, render::kFrameHeight, true);
  } else if (x0 < x1) {
    paint(x0, y0, x1, y1, false);
  }
}

bool WindowFrontEnd::on_whole_screen() const {
  return fullscreen_.on() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void WindowFrontEnd::paint(int x0, int y0, int x1, int y1, bool whole) {
  // Fetched for each paint, as SDL replaces the surface when the window is resized.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return;
  const PicturePlace place = place_picture(s->w, s->h, options_.scale, on_whole_screen());
  if (!scaler_ || scaler_->width() != place.width || scaler_->height() != place.height)
    scaler_.emplace(place.width, place.height);
  // A picture that moved leaves nothing of the old one standing.
  whole = whole || place != placed_;
  placed_ = place;
  PixelBox box = whole ? PixelBox{0, 0, place.width, place.height}
                       : scaler_->reach({x0, y0, x1, y1});
  // A surface smaller than the picture shows its top left.
  box.x1 = std::max(box.x0, std::min(box.x1, s->w - place.x));
  // With a surface 300 high and place.y 0, a y1 of 400 becomes 300. The max() leaves an empty box
  // rather than an inverted one when it starts past the edge.
  box.y1 = std::max(box.y0, std::min(box.y1, s->h - place.y));
  if (!whole && (box.x0 == box.x1 || box.y0 == box.y1)) return;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (whole) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  put_pixels(s, place, box);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    // The box counts from the picture's corner, the update from the surface's.
    SDL_Rect r{place.x + box.x0, place.y + box.y0, box.x1 - box.x0, box.y1 - box.y0};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  }
}

void WindowFrontEnd::put_pixels(SDL_Surface* s, const PicturePlace& place, PixelBox box) {
  const int width = box.x1 - box.x0;
  auto* row = static_cast<uint8_t*>(s->pixels) +
              static_cast<size_t>(place.y + box.y0) * static_cast<size_t>(s->pitch);
  const uint32_t format = s->format->format;
  // Both formats keep red, green and blue where draw() puts them, so only the top byte is left to
  // fill.
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // Straight into the surface, then opaque.
    uint32_t* out = reinterpret_cast<uint32_t*>(row) + place.x + box.x0;
    const std::ptrdiff_t stride = s->pitch / 4;
    scaler_->draw(frame_, box, out, stride);
    for (int y = box.y0; y < box.y1; ++y, out += stride)
      for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;
    return;
  }
  // Another format: the pixels drawn aside, then each one converted.
  other_format_.resize(static_cast<size_t>(width) * static_cast<size_t>(box.y1 - box.y0));
  // The stride equals the box's width, so the rows lie without gaps and `rgb` can run through them
  // with no step at a row's end.
  scaler_->draw(frame_, box, other_format_.data(), width);
  const int bytes = s->format->BytesPerPixel;
  const uint32_t* rgb = other_format_.data();
  for (int y = box.y0; y < box.y1; ++y, row += s->pitch) {
    uint8_t* p = row + static_cast<size_t>(place.x + box.x0) * static_cast<size_t>(bytes);
    for (int x = 0; x < width; ++x, ++rgb, p += bytes) {
      const uint32_t px = SDL_MapRGB(s->format, static_cast<Uint8>(*rgb >> 16),
                                     static_cast<Uint8>(*rgb >> 8), static_cast<Uint8>(*rgb));
      // memcpy spares the 2 and 4 byte cases any alignment demand; three bytes go out low byte
      // first.
      switch (bytes) {
        case 4: std::memcpy(p, &px, 4); break;
        case 3: p[0] = static_cast<uint8_t>(px); p[1] = static_cast<uint8_t>(px >> 8); p[2] = static_cast<uint8_t>(px >> 16); break;
        case 2: { uint16_t v = static_cast<uint16_t>(px); std::memcpy(p, &v, 2); break; }
        default: *p = static_cast<uint8_t>(px); break;
      }
    }
  }
}

void WindowFrontEnd::take_input() {
  // Events come first, so a power-off they request is already made when the check runs.
  handle_events();
  check_power_off();
}

void WindowFrontEnd::sleep_for_input(int ms) {
  SDL_Event ev;
  // Handles just the event that ended the wait; others stay queued for handle_events().
  if (SDL_WaitEventTimeout(&ev, ms)) handle_event(ev);
}

bool WindowFrontEnd::blinks(const pc98::Machine& m) const { return screen_blinks(m); }

void WindowFrontEnd::pump() {
  handle_events();
  present();
}

void WindowFrontEnd::take_screenshot() {
  auto& m = pc98::machine();
  render::Frame shot;
  // Composed anew from the machine, so the file holds the 640x400 frame whatever the window's size
  // or scaling.
  render::compose(m, render::blink_phase(m.monotonic_ms()), shot);
  std::string path = reserve_screenshot_file(options_.screenshot_dir);
  if (path.empty() || !render::write_png(path, shot)) {
    // The name was reserved by creating the file, so a failed write must take it away or an empty
    // or partial file would stay.
    if (!path.empty()) std::remove(path.c_str());
    show_notice("screenshot could not be written in " + options_.screenshot_dir);
  } else {
    show_notice("screenshot " + path);
  }
}

void WindowFrontEnd::show_notice(const std::string& text) {
  set_title(std::string(kName) + " — " + text);
  // A newer notice replaces the text and starts the 4 seconds again.
  notice_until_ = pc98::machine().monotonic_ms() + kNoticeMs;
}

void WindowFrontEnd::end_notice_when_due(uint64_t now) {
  if (notice_until_ == 0 || now < notice_until_) return;
  notice_until_ = 0;
  set_title(kTitle);
}

void WindowFrontEnd::set_title(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
  name_window_in_utf8(window_, title.c_str());
}

void WindowFrontEnd::toggle_fullscreen() {
  fullscreen_.toggle();
  needs_present_ = true;
}

void WindowFrontEnd::offer_clipboard(const std::string& utf8) {
  if (options_.clipboard) SDL_SetClipboardText(utf8.c_str());
}

void WindowFrontEnd::beep() {
  // The machine's bell: a short 2 kHz tone.
  if (!audio_tried_) {
    // Set before the attempt, so a failed start is not retried and later beeps stay silent.
    audio_tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = 48000;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 1024;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (audio_) SDL_PauseAudioDevice(audio_, 0);
    }
  }
  // A beep while the last tone is still queued is dropped, so a burst doesn't pile up sound.
  if (!audio_ || SDL_GetQueuedAudioSize(audio_) > 0) return;
  constexpr int kRate = 48000, kHz = 2000, kMs = 100;
  // 48000 * 100 / 1000 gives 4800 samples. The level flips every 48000 / 4000 = 12 samples: 0 to
  // 11 are -3000, 12 to 23 are 3000, and 24 samples make one 2 kHz period.
  std::vector<int16_t> tone(kRate * kMs / 1000);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = ((i * 2 * kHz / kRate) & 1) ? 3000 : -3000;
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

}  // namespace frontend

// The window front end on a private X server (Xvfb), with and without a
// window manager: the picture it shows and where, the size it opens at,
// resizing, maximising and full screen, its title and screenshot key, the
// keys it takes and a clean end on a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/window/sharp_bilinear.h"
#include "frontend/window/window_fit.h"
#include "live_harness.h"
#include "platform/machine.h"
#include "render/compositor.h"
#include "render/png_writer.h"
#include "support/temp_dir.h"

namespace {

render::Frame live_test_picture() {
  paint_live_test_screen();
  render::Frame frame;
  render::compose(pc98::machine(), true, frame);
  return frame;
}

// A PPM screenshot as ImageMagick writes it.
struct Shot {
  int width = 0, height = 0;
  const unsigned char* rgb = nullptr;  // none when it could not be read
  uint32_t at(int x, int y) const {
    const unsigned char* p = rgb + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 3;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
};

Shot read_shot(const std::string& ppm) {
  Shot shot;
  int max = 0, header = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &shot.width, &shot.height, &max, &header) != 3 ||
      max != 255 ||
      ppm.size() < static_cast<size_t>(header + 1) + size_t(shot.width) * shot.height * 3)
    return {};
  shot.rgb = reinterpret_cast<const unsigned char*>(ppm.data() + header + 1);
  return shot;
}

// Compares a screenshot of width x height with the picture drawn at
// `place` (as the window draws it at that size) and checks that all around
// it is black; "" when it all holds, else what is wrong.
std::string shot_differs(const std::string& ppm, int width, int height,
                         frontend::PicturePlace place, const render::Frame& frame) {
  const Shot shot = read_shot(ppm);
  if (!shot.rgb || shot.width != width || shot.height != height)
    return "no screenshot of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
           ppm.substr(0, 20);
  std::vector<uint32_t> picture(static_cast<size_t>(place.width) * place.height);
  frontend::SharpBilinear(place.width, place.height)
      .draw(frame, {0, 0, place.width, place.height}, picture.data(), place.width);
  int wrong = 0, lit = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int px = x - place.x, py = y - place.y;
      const bool inside = px >= 0 && py >= 0 && px < place.width && py < place.height;
      const uint32_t rgb = shot.at(x, y);
      if (inside && rgb != picture[static_cast<size_t>(py) * place.width + px]) ++wrong;
      if (!inside && rgb != 0) ++lit;
    }
  if (wrong == 0 && lit == 0) return "";
  return std::to_string(wrong) + " pixels of the picture differ, " + std::to_string(lit) +
         " pixels around it are not black";
}

// The text stays legible: the picture in the screenshot, taken back to
// 640x400 by the pixel at the middle of each dot, shows the text's dots
// (rows 0 to 4, the first 16 columns) in their own colours, within 32 of
// 255 a channel. The share of the dots that do.
double text_kept(const std::string& ppm, frontend::PicturePlace place,
                 const render::Frame& frame) {
  const Shot shot = read_shot(ppm);
  if (!shot.rgb) return 0;
  int kept = 0, dots = 0;
  for (int y = 0; y < 5 * 16; ++y)
    for (int x = 0; x < 16 * 8; ++x, ++dots) {
      const int sx = place.x + static_cast<int>((2 * x + 1) * int64_t{place.width} / 1280);
      const int sy = place.y + static_cast<int>((2 * y + 1) * int64_t{place.height} / 800);
      if (sx >= shot.width || sy >= shot.height) continue;
      const uint32_t seen = shot.at(sx, sy), want = frame.at(x, y);
      bool near = true;
      for (int shift : {0, 8, 16})
        near = near && std::abs(static_cast<int>((seen >> shift) & 0xFF) -
                                static_cast<int>((want >> shift) & 0xFF)) < 32;
      kept += near;
    }
  return static_cast<double>(kept) / dots;
}

// The cases with a window manager need openbox; without it they are left
// out and said so.
bool have_window_manager() {
  if (have_program("openbox")) return true;
  std::printf("openbox is not installed: the cases with a window manager are left out\n");
  return false;
}

struct Screen {
  int width = 1600;
  int height = 1000;
  bool manager = false;
};

using frontend::PicturePlace;

constexpr const char* kTitle = "VELDOR — F1: キー一覧";

class WindowLive : public ::testing::Test {
 protected:
  // Starts the child on a fresh X server and gives its window the keyboard;
  // false when the test cannot go on (skipped or failed).
  bool start(Screen screen = {}, const std::vector<std::string>& env = {}) {
    open(screen, env);
    return !IsSkipped() && !HasFatalFailure();
  }
  void key(const std::string& name) { x_->run("xdotool key " + name); }
  std::string result() const { return dir_.read("result"); }
  std::string title() const {
    std::string t = x_->run("xdotool getwindowname " + window_);
    return t.substr(0, t.find('\n'));
  }
  WindowGeometry geometry() const { return x_->geometry(window_); }
  // Waits until the window stands at `at` and shows the picture at `place`
  // within it (or, for full screen, on the whole screen), its text legible.
  void expect_shown(WindowGeometry at, PicturePlace place, bool whole_screen = false) {
    WindowGeometry seen;
    EXPECT_TRUE(eventually([&] { return (seen = geometry()) == at; }, 10))
        << seen.x << "," << seen.y << " " << seen.width << "x" << seen.height;
    std::string why, shot;
    EXPECT_TRUE(eventually([&] {
      shot = x_->screenshot(whole_screen ? "root" : window_);
      why = shot_differs(shot, at.width, at.height, place, picture_);
      return why.empty();
    }, 10)) << why << " (the picture " << place.width << "x" << place.height << " at " << place.x
            << "," << place.y << ")";
    EXPECT_GE(text_kept(shot, place, picture_), 0.97);
  }
  void end_with_x() {
    key("x");
    ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  }

  TempDir dir_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<ChildProcess> child_;
  std::string window_;
  const render::Frame picture_ = live_test_picture();

 private:
  void open(Screen screen, const std::vector<std::string>& env) {
    child_.reset();
    x_ = std::make_unique<XServer>(screen.width, screen.height);
    if (!x_->running()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    if (screen.manager) {
      ASSERT_TRUE(x_->start_window_manager()) << "openbox did not start";
    }
    std::remove((dir_.str() + "/result").c_str());
    std::vector<std::string> all{"VELDOR_LIVE_CHILD=window", "DISPLAY=" + x_->display(),
                                 "VELDOR_LIVE_RESULT=" + dir_.str() + "/result",
                                 "VELDOR_LIVE_DIR=" + dir_.str(), "SDL_AUDIODRIVER=dummy",
                                 kLsanOptions};
    all.insert(all.end(), env.begin(), env.end());
    child_ = std::make_unique<ChildProcess>(std::vector<std::string>{self_path()}, all);
    ASSERT_TRUE(eventually([&] {
      window_ = x_->run("xdotool search --name '^VELDOR'");
      return !window_.empty();
    })) << "no window; the child: " << child_->poll_exit() << " " << result();
    window_ = window_.substr(0, window_.find('\n'));
    ASSERT_TRUE(x_->focus(window_));
  }
};

TEST_F(WindowLive, ScreenshotKeyWritesThePictureAndKeysArrive) {
  if (!start()) return;
  key("F12");
  ASSERT_TRUE(eventually([&] { return !dir_.read("veldor-0001.png").empty(); }));
  const struct {
    const char* x_key;
    const char* code;
  } steps[] = {{"Next", "75"}, {"Prior", "64"}, {"Up", "0b"},        {"Down", "0a"},
               {"Left", "08"}, {"Right", "0c"}, {"Return", "0d"},    {"Escape", "1b"},
               {"BackSpace", "08"}, {"space", "20"}, {"q", "71"},    {"shift+q", "51"},
               {"F11", nullptr}, {"F11", nullptr}, {"x", nullptr}};
  std::string expected = "done";
  for (const auto& s : steps) {
    key(s.x_key);
    if (s.code) expected += std::string(" ") + s.code;
  }
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), expected);

  // The screenshot is the composed picture of the screen as it was.
  ASSERT_TRUE(render::write_png(dir_.str() + "/expected.png", picture_));
  EXPECT_EQ(dir_.read("veldor-0001.png"), dir_.read("expected.png"));
}

// The title names the program and the key that lists the keys; a notice
// stands in it for a few seconds.
TEST_F(WindowLive, TheTitleSaysWhereTheScreenshotWentThenComesBack) {
  if (!start()) return;
  EXPECT_EQ(title(), kTitle);
  // What a title bar shows: the desktop standard's name, in UTF-8.
  if (have_program("xprop")) {
    EXPECT_EQ(x_->run("xprop -id " + window_ + " _NET_WM_NAME"),
              std::string("_NET_WM_NAME(UTF8_STRING) = \"") + kTitle + "\"\n");
  }
  key("F12");
  const std::string told = "VELDOR — screenshot " + dir_.str() + "/veldor-0001.png";
  EXPECT_TRUE(eventually([&] { return title() == told; }, 5)) << title();
  EXPECT_FALSE(dir_.read("veldor-0001.png").empty());
  EXPECT_TRUE(eventually([&] { return title() == kTitle; }, 10)) << title();
  end_with_x();
}

TEST_F(WindowLive, TheTitleSaysWhenTheScreenshotCannotBeWritten) {
  const std::string missing = dir_.str() + "/missing";
  if (!start({}, {"VELDOR_LIVE_DIR=" + missing})) return;
  key("F12");
  const std::string told = "VELDOR — screenshot could not be written in " + missing;
  EXPECT_TRUE(eventually([&] { return title() == told; }, 5)) << title();
  end_with_x();
}

// Without --scale the window opens at the whole scale that fills most of
// the desktop, title bar included, else at the size that fits; --scale fit
// always fits; --scale N stands as given.
TEST_F(WindowLive, TheWindowOpensWholeWhereThatFillsMostOfTheDesktopElseFitted) {
  const struct {
    Screen screen;
    const char* scale;
    int width, height;
  } cases[] = {
      {{1366, 768, false}, nullptr, 1126, 704},   {{1920, 1080, false}, nullptr, 1280, 800},
      {{2560, 1600, false}, nullptr, 1920, 1200}, {{1366, 768, false}, "2", 1280, 800},
      {{1920, 1080, false}, "-1", 1626, 1016},    {{1366, 768, true}, nullptr, 1126, 704},
      {{1440, 900, true}, nullptr, 1280, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                 (c.screen.manager ? " with a window manager" : "") +
                 (c.scale ? std::string(" scale ") + c.scale : ""));
    if (c.screen.manager && !have_window_manager()) continue;
    std::vector<std::string> env;
    if (c.scale) env.push_back(std::string("VELDOR_LIVE_SCALE=") + c.scale);
    if (!start(c.screen, env)) return;
    WindowGeometry g;
    EXPECT_TRUE(eventually([&] {
      g = geometry();
      return g.width == c.width && g.height == c.height;
    }, 10)) << g.width << "x" << g.height;
    // The title bar above it is on the screen too.
    if (c.screen.manager) {
      EXPECT_GT(g.y, 0);
    }
    // The picture fills the window it opened at, all of it on the screen
    // (a screenshot of a window leaves out what is off the screen), when
    // the screen can hold it.
    if (c.height < c.screen.height) expect_shown(g, {0, 0, c.width, c.height});
    end_with_x();
  }
}

TEST_F(WindowLive, AResizedWindowShowsThePictureWholeWhereThatFillsMostElseFitted) {
  if (!start()) return;
  // The default window on this screen: twice the size, filling it.
  const WindowGeometry first = geometry();
  expect_shown(first, {0, 0, 1280, 800});
  ASSERT_EQ(first.width, 1280);
  const struct {
    int width, height;
    PicturePlace place;
  } sizes[] = {{1500, 900, {110, 50, 1280, 800}}, {1600, 850, {160, 25, 1280, 800}},
               {700, 450, {30, 25, 640, 400}},    {1279, 1000, {0, 100, 1279, 799}},
               {1100, 700, {0, 6, 1100, 688}}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // At the top left, so that all of it is on the screen for the screenshot.
    x_->run("xdotool windowmove " + window_ + " 0 0");
    x_->run("xdotool windowsize " + window_ + " " + std::to_string(s.width) + " " +
            std::to_string(s.height));
    expect_shown({0, 0, s.width, s.height}, s.place);
  }
  end_with_x();
}

// Maximised, the picture fits the window even where a whole scale would
// fill most of it.
TEST_F(WindowLive, AMaximisedWindowFitsThePicture) {
  if (!have_window_manager() || !start({1600, 1000, true})) return;
  WindowGeometry g;
  ASSERT_TRUE(eventually([&] { return (g = geometry()).width == 1280; }, 10));
  ASSERT_TRUE(x_->ask_to_maximise(window_));
  ASSERT_TRUE(eventually([&] { return (g = geometry()).width == 1600; }, 10))
      << g.width << "x" << g.height;
  // The title bar takes some rows: the height limits.
  ASSERT_LT(g.height, 1000);
  const int width = (g.height * 16 + 5) / 10;
  expect_shown(g, {(1600 - width) / 2, 0, width, g.height});
  end_with_x();
}

// Full screen fills the screen, the picture as large as it goes; back from
// it the window is where and as large as it was. With a window manager it
// does the work, without one the window does it itself.
TEST_F(WindowLive, FullScreenFillsTheScreenAndGivesTheWindowBack) {
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with a window manager" : "without a window manager");
    if (manager && !have_window_manager()) continue;
    if (!start({1920, 1080, manager})) return;
    WindowGeometry before;
    ASSERT_TRUE(eventually([&] { return (before = geometry()).width == 1280; }, 10));
    for (int round = 0; round < 2; ++round) {
      key("F11");
      expect_shown({0, 0, 1920, 1080}, {96, 0, 1728, 1080}, true);
      key("F11");
      expect_shown(before, {0, 0, 1280, 800});
    }
    key("Up");
    end_with_x();
    EXPECT_EQ(result(), "done 0b");
  }
}

// Started in full screen the picture fits the screen, or stands at the
// whole scale asked for; leaving it gives the window the desktop opens.
TEST_F(WindowLive, StartingInFullScreenThenLeavingItGivesTheWindowOfTheDesktop) {
  const struct {
    Screen screen;
    const char* scale;
    PicturePlace full;
    int width, height;
  } cases[] = {
      {{1366, 768}, nullptr, {68, 0, 1229, 768}, 1126, 704},
      {{1920, 1080}, "1", {640, 340, 640, 400}, 640, 400},
  };
  for (const auto& c : cases)
    for (bool manager : {false, true}) {
      SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                   (c.scale ? std::string(" scale ") + c.scale : "") +
                   (manager ? " with a window manager" : " without a window manager"));
      if (manager && !have_window_manager()) continue;
      std::vector<std::string> env{"VELDOR_LIVE_FULLSCREEN=1"};
      if (c.scale) env.push_back(std::string("VELDOR_LIVE_SCALE=") + c.scale);
      if (!start({c.screen.width, c.screen.height, manager}, env)) return;
      expect_shown({0, 0, c.screen.width, c.screen.height}, c.full, true);
      key("F11");
      WindowGeometry g;
      EXPECT_TRUE(eventually([&] {
        g = geometry();
        return g.width == c.width && g.height == c.height && g.x > 0;
      }, 10)) << g.x << "," << g.y << " " << g.width << "x" << g.height;
      expect_shown(g, {0, 0, c.width, c.height});
      end_with_x();
    }
}

TEST_F(WindowLive, ASignalEndsTheRunCleanly) {
  if (!start()) return;
  kill(child_->pid(), SIGTERM);
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "poweroff");
  EXPECT_TRUE(eventually([&] { return child_->poll_exit() == 0; }));
}

TEST_F(WindowLive, ClosingTheWindowEndsTheRunCleanly) {
  if (!start()) return;
  key("Up");
  ASSERT_TRUE(x_->ask_to_close(window_));
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result().substr(0, 8), "poweroff");
  EXPECT_TRUE(eventually([&] { return child_->poll_exit() == 0; }));
}

}  // namespace

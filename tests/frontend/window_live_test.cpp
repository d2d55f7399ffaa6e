// The window front end on a private X server (Xvfb), with and without a
// window manager: the picture it shows and where, the size it opens at,
// resizing and full screen, its screenshot key, the keys it takes and a
// clean end on a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>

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

// Where the picture should stand in a screenshot and at what scale.
struct Place {
  int scale, x, y;
};

// Compares a PPM screenshot of width x height with the picture drawn at
// `place`, every screen pixel of every dot, and checks that all around it
// is black; "" when it all holds, else what is wrong.
std::string shot_differs(const std::string& ppm, int width, int height, Place place,
                         const render::Frame& frame) {
  int w = 0, h = 0, max = 0, header = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &header) != 3 || w != width ||
      h != height || max != 255 || ppm.size() < static_cast<size_t>(header + 1) + size_t(w) * h * 3)
    return "no screenshot of " + std::to_string(width) + "x" + std::to_string(height) + ": " +
           ppm.substr(0, 20);
  const auto* px = reinterpret_cast<const unsigned char*>(ppm.data() + header + 1);
  int wrong = 0, lit = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = px + (static_cast<size_t>(y) * width + x) * 3;
      const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      const int dx = (x - place.x) / place.scale, dy = (y - place.y) / place.scale;
      const bool inside = x >= place.x && y >= place.y && dx < render::kFrameWidth &&
                          dy < render::kFrameHeight;
      if (inside && rgb != frame.at(dx, dy)) ++wrong;
      if (!inside && rgb != 0) ++lit;
    }
  if (wrong == 0 && lit == 0) return "";
  return std::to_string(wrong) + " pixels of the picture differ, " + std::to_string(lit) +
         " pixels around it are not black";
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
  // Waits until the window stands at `at` and shows the picture at `place`
  // within it (or, for full screen, on the whole screen).
  void expect_shown(WindowGeometry at, Place place, bool whole_screen = false) {
    WindowGeometry seen;
    EXPECT_TRUE(eventually([&] { return (seen = x_->geometry(window_)) == at; }, 10))
        << seen.x << "," << seen.y << " " << seen.width << "x" << seen.height;
    std::string why;
    EXPECT_TRUE(eventually([&] {
      why = shot_differs(x_->screenshot(whole_screen ? "root" : window_), at.width, at.height,
                         place, picture_);
      return why.empty();
    }, 10)) << why;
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
      window_ = x_->run("xdotool search --name '^VELDOR$'");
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

TEST_F(WindowLive, TheTitleSaysWhereTheScreenshotWentThenComesBack) {
  if (!start()) return;
  key("F12");
  const std::string told = "VELDOR - screenshot " + dir_.str() + "/veldor-0001.png";
  EXPECT_TRUE(eventually([&] { return title() == told; }, 5)) << title();
  EXPECT_FALSE(dir_.read("veldor-0001.png").empty());
  EXPECT_TRUE(eventually([&] { return title() == "VELDOR"; }, 10)) << title();
  end_with_x();
}

TEST_F(WindowLive, TheTitleSaysWhenTheScreenshotCannotBeWritten) {
  const std::string missing = dir_.str() + "/missing";
  if (!start({}, {"VELDOR_LIVE_DIR=" + missing})) return;
  key("F12");
  const std::string told = "VELDOR - screenshot could not be written in " + missing;
  EXPECT_TRUE(eventually([&] { return title() == told; }, 5)) << title();
  end_with_x();
}

// Without --scale the window takes the largest whole scale that fits the
// desktop, title bar included; --scale stands as given.
TEST_F(WindowLive, TheWindowOpensAtTheLargestScaleThatFits) {
  const struct {
    Screen screen;
    const char* scale;
    int width, height;
  } cases[] = {
      {{1366, 768, false}, nullptr, 640, 400},   {{1920, 1080, false}, nullptr, 1280, 800},
      {{2560, 1600, false}, nullptr, 1920, 1200}, {{1366, 768, false}, "2", 1280, 800},
      {{1366, 768, true}, nullptr, 640, 400},    {{1440, 900, true}, nullptr, 1280, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height) +
                 (c.screen.manager ? " with a window manager" : "") +
                 (c.scale ? std::string(" --scale ") + c.scale : ""));
    if (c.screen.manager && !have_window_manager()) continue;
    std::vector<std::string> env;
    if (c.scale) env.push_back(std::string("VELDOR_LIVE_SCALE=") + c.scale);
    if (!start(c.screen, env)) return;
    WindowGeometry g;
    EXPECT_TRUE(eventually([&] {
      g = x_->geometry(window_);
      return g.width == c.width && g.height == c.height;
    }, 10)) << g.width << "x" << g.height;
    if (c.screen.manager) {
      // The title bar above it is on the screen too.
      EXPECT_GT(g.y, 0);
      EXPECT_LE(g.y + g.height, c.screen.height);
    }
    end_with_x();
  }
}

TEST_F(WindowLive, AResizedWindowKeepsThePictureWholeCentredAndSharp) {
  if (!start()) return;
  // The default window on this screen: twice the size, filling it.
  const WindowGeometry first = x_->geometry(window_);
  expect_shown(first, {2, 0, 0});
  ASSERT_EQ(first.width, 1280);
  const struct {
    int width, height;
    Place place;
  } sizes[] = {{1500, 900, {2, 110, 50}}, {1600, 850, {2, 160, 25}}, {700, 450, {1, 30, 25}},
               {1279, 1000, {1, 319, 300}}};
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

// Full screen fills the screen, the picture letterboxed at a whole scale;
// back from it the window is where and as large as it was. With a window
// manager it does the work, without one the window does it itself.
TEST_F(WindowLive, FullScreenFillsTheScreenAndGivesTheWindowBack) {
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with a window manager" : "without a window manager");
    if (manager && !have_window_manager()) continue;
    if (!start({1600, 1000, manager})) return;
    WindowGeometry before;
    ASSERT_TRUE(eventually([&] { return (before = x_->geometry(window_)).width == 1280; }, 10));
    for (int round = 0; round < 2; ++round) {
      key("F11");
      expect_shown({0, 0, 1600, 1000}, {2, 160, 100}, true);
      key("F11");
      expect_shown(before, {2, 0, 0});
    }
    key("Up");
    end_with_x();
    EXPECT_EQ(result(), "done 0b");
  }
}

TEST_F(WindowLive, StartingInFullScreenThenLeavingItGivesTheFittedWindow) {
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with a window manager" : "without a window manager");
    if (manager && !have_window_manager()) continue;
    if (!start({1366, 768, manager}, {"VELDOR_LIVE_FULLSCREEN=1"})) return;
    // 768 rows hold the picture once: black bars all round.
    expect_shown({0, 0, 1366, 768}, {1, 363, 184}, true);
    key("F11");
    WindowGeometry g;
    EXPECT_TRUE(eventually([&] {
      g = x_->geometry(window_);
      return g.width == 640 && g.height == 400 && g.x > 0;
    }, 10)) << g.x << "," << g.y << " " << g.width << "x" << g.height;
    expect_shown(g, {1, 0, 0});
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

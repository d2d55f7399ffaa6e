// The window front end on a private X server (Xvfb): the picture it shows,
// its screenshot key, the keys it takes and a clean end on a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "live_harness.h"
#include "platform/machine.h"
#include "render/compositor.h"
#include "render/png_writer.h"
#include "support/temp_dir.h"

namespace {

class WindowLive : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XServer>();
    if (!x_->running()) GTEST_SKIP() << "Xvfb and xdotool are needed";
    child_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{self_path()},
        std::vector<std::string>{"VELDOR_LIVE_CHILD=window", "DISPLAY=" + x_->display(),
                                 "VELDOR_LIVE_RESULT=" + dir_.str() + "/result",
                                 "VELDOR_LIVE_DIR=" + dir_.str(), "SDL_AUDIODRIVER=dummy", kLsanOptions});
    ASSERT_TRUE(eventually([&] {
      window_ = x_->run("xdotool search --name '^VELDOR$'");
      return !window_.empty();
    })) << "no window";
    window_ = window_.substr(0, window_.find('\n'));
    ASSERT_TRUE(x_->focus(window_));
  }
  void key(const std::string& name) { x_->run("xdotool key " + name); }
  std::string result() const { return dir_.read("result"); }

  TempDir dir_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<ChildProcess> child_;
  std::string window_;
};

TEST_F(WindowLive, ScreenshotKeyWritesThePictureAndKeysArrive) {
  // Twice the size by default.
  std::string geometry = x_->run("xdotool getwindowgeometry " + window_);
  EXPECT_NE(geometry.find("1280x800"), std::string::npos) << geometry;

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
  paint_live_test_screen();
  render::Frame frame;
  render::compose(pc98::machine(), true, frame);
  ASSERT_TRUE(render::write_png(dir_.str() + "/expected.png", frame));
  EXPECT_EQ(dir_.read("veldor-0001.png"), dir_.read("expected.png"));
}

TEST_F(WindowLive, TheWindowShowsThePictureScaled) {
  // An X screenshot of the window against the composed picture, dot by dot
  // (every second pixel of the doubled window).
  if (!have_program("import")) GTEST_SKIP() << "ImageMagick's import is needed";
  paint_live_test_screen();
  render::Frame frame;
  render::compose(pc98::machine(), true, frame);
  const std::string header = "P6\n1280 800\n255\n";
  std::string why;
  auto differs = [&] {
    std::string ppm = x_->run("import -window " + window_ + " -depth 8 ppm:-");
    if (ppm.size() < header.size() + 1280u * 800u * 3u || ppm.compare(0, header.size(), header)) {
      why = "no screenshot: " + ppm.substr(0, 20);
      return -1;
    }
    const auto* px = reinterpret_cast<const unsigned char*>(ppm.data() + header.size());
    int wrong = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 640; ++x) {
        const unsigned char* p =
            px + (static_cast<size_t>(y * 2) * 1280 + static_cast<size_t>(x * 2)) * 3;
        uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        if (rgb != frame.at(x, y)) ++wrong;
      }
    why = std::to_string(wrong) + " dots differ";
    return wrong;
  };
  // The first picture may still be on its way.
  EXPECT_TRUE(eventually([&] { return differs() == 0; }, 10)) << why;
  key("x");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
}

TEST_F(WindowLive, ASignalEndsTheRunCleanly) {
  kill(child_->pid(), SIGTERM);
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "poweroff");
  EXPECT_TRUE(eventually([&] { return child_->poll_exit() == 0; }));
}

TEST_F(WindowLive, ClosingTheWindowEndsTheRunCleanly) {
  key("Up");
  ASSERT_TRUE(x_->ask_to_close(window_));
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result().substr(0, 8), "poweroff");
  EXPECT_TRUE(eventually([&] { return child_->poll_exit() == 0; }));
}

}  // namespace

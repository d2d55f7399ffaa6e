// Clipped columns reach the clipboard of a real desktop and of real
// terminals: the window's X clipboard, tmux's buffer, xterm's selection.
// The sixel picture in xterm is looked at here too, in the same terminal,
// and sixel forced on tmux, which drops it.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "live_harness.h"
#include "support/collection_text.h"
#include "support/sjis_text.h"
#include "support/temp_dir.h"

namespace {

// A page of two columns; clipping the first gives its text.
void write_collection(const TempDir& dir) { dir.write(kCollection, sjis("「古池や」蛙。\r\n二の列。\r\n")); }
const std::string kClipText = "「古池や」蛙。\n";
// The viewer, its clip, the first column alone.
const std::vector<std::string> kClipKeys = {"Down", "Down", "Return", "Return", "Left", "Left",
                                            "Return", "Return", "Return"};

std::string veldor_in(const TempDir& dir, const std::string& options, bool exec = true) {
  return "cd " + shell_quote(dir.str()) + " && " + (exec ? "exec " : "") + "env LC_ALL=C.UTF-8 " +
         shell_quote(VELDOR_BINARY) + " " + options;
}

TEST(ClipboardLive, TmuxHoldsTheClipWithSetClipboardOn) {
  if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  for (const char* option : {"on", "off"}) {
    SCOPED_TRACE(option);
    TempDir dir;
    write_collection(dir);
    TmuxSession tmux(80, 25, "TERM=screen-256color " + veldor_in(dir, std::string("--terminal --clipboard ") + option));
    tmux.tmux("set-option -g set-clipboard on");
    ASSERT_TRUE(eventually([&] { return tmux.capture().find("ファイル選択") != std::string::npos; }));
    for (const std::string& key : kClipKeys) tmux.send(key == "Return" ? "Enter" : key);
    if (std::string(option) == "on") {
      EXPECT_TRUE(eventually([&] { return tmux.tmux("show-buffer") == kClipText; }, 10)) << tmux.tmux("show-buffer");
    } else {
      ASSERT_TRUE(eventually([&] { return !dir.read("VELDOR.CUT").empty(); }, 10));
      EXPECT_EQ(tmux.tmux("show-buffer"), "");
    }
  }
}

// tmux 3.3 answers the attributes without sixel and swallows the
// pictures: forced all the same, the session lives on, the keys work and
// the run ends as usual.
TEST(ClipboardLive, SixelForcedOnTmuxKeepsTheSession) {
  if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  write_collection(dir);
  const std::string code = dir.str() + "/code";
  TmuxSession tmux(100, 30, veldor_in(dir, "--terminal --pixels sixel", false) + "; echo $? > " + shell_quote(code));
  eventually([] { return false; }, 2);
  // The clip's keys reach the program: VELDOR.CUT is written.
  for (const std::string& key : kClipKeys) tmux.send(key == "Return" ? "Enter" : key);
  EXPECT_TRUE(eventually([&] { return !dir.read("VELDOR.CUT").empty(); }, 10));
  tmux.send("F1");
  tmux.send("C-c");
  ASSERT_TRUE(eventually([&] { return !dir.read("code").empty(); }, 10));
  EXPECT_EQ(dir.read("code"), "0\n");
  EXPECT_EQ(tmux.format("#{session_name}"), "0");
  EXPECT_EQ(tmux.format("#{alternate_on}"), "0");
}

TEST(ClipboardLive, TheWindowOffersTheClipWhileItRuns) {
  XServer x;
  if (!x.running()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  if (!have_program("xclip")) GTEST_SKIP() << "xclip is not installed";
  TempDir dir;
  write_collection(dir);
  ChildProcess veldor({"sh", "-c", veldor_in(dir, "--window")},
                      {"DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy", kLsanOptions});
  std::string window;
  ASSERT_TRUE(eventually([&] {
    window = x.run("xdotool search --name '^VELDOR'");
    return !window.empty();
  }));
  ASSERT_TRUE(x.focus(window.substr(0, window.find('\n'))));
  for (const std::string& key : kClipKeys) x.run("xdotool key " + key + " && sleep 0.2");
  std::string got;
  EXPECT_TRUE(eventually([&] {
    got = x.run("timeout 2 xclip -o -selection clipboard 2>/dev/null");
    return got == kClipText;
  }, 10)) << got;
  kill(veldor.pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor.poll_exit() == 0; }));
}

// xterm as a VT340, with SetSelection allowed: the clip on its selection,
// and the screen as the picture the headless run composes.
class XtermLive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_program("xterm")) GTEST_SKIP() << "xterm is not installed";
    x_ = std::make_unique<XServer>(1000, 700);
    if (!x_->running()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  }
  // veldor in an xterm of 82x27 cells of 10x20 dots and no border: a
  // picture of scale 1 at (90,60). `after` runs in the shell once veldor
  // has ended, which Ctrl-C does not end.
  void start(const std::string& options, const std::string& after = "") {
    xterm_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"xterm", "-ti", "vt340", "-fn", "10x20", "-b", "0", "-geometry", "82x27+0+0",
                                 "-xrm", "XTerm*disallowedWindowOps: 20,21,SetXprop",
                                 "-xrm", "XTerm*numColorRegisters: 256", "-e", "sh", "-c",
                                 after.empty() ? veldor_in(dir_, options)
                                               : "trap : INT; " + veldor_in(dir_, options, false) + after},
        std::vector<std::string>{"DISPLAY=" + x_->display(), kLsanOptions});
    ASSERT_TRUE(eventually([&] {
      window_ = x_->run("xdotool search --class xterm");
      return !window_.empty();
    }));
    window_ = window_.substr(0, window_.find('\n'));
    ASSERT_TRUE(x_->focus(window_));
  }
  void type(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) x_->run("xdotool key " + key + " && sleep 0.3");
  }

  TempDir dir_;
  std::unique_ptr<XServer> x_;
  std::unique_ptr<ChildProcess> xterm_;
  std::string window_;
};

TEST_F(XtermLive, TheClipIsOnTheSelection) {
  if (!have_program("xclip")) GTEST_SKIP() << "xclip is not installed";
  write_collection(dir_);
  start("--terminal --pixels cells");
  // Time to come up; then the keys.
  eventually([] { return false; }, 2);
  type(kClipKeys);
  std::string got;
  EXPECT_TRUE(eventually([&] {
    got = x_->run("timeout 2 xclip -o -selection clipboard 2>/dev/null");
    return got == kClipText;
  }, 10)) << got;
}

// The sample collection's first picture haiku, the screen the headless run
// composes for the same keys, and how many dots of the xterm window's
// picture differ from it by more than the rounding of sixel's colours.
const std::vector<std::string> kPictureKeys = {"Down", "Down", "Return", "Down", "Return", "Return"};
const std::string kPictureScript = "{down}{down}{enter}{down}{enter}{enter}";

std::string dots_apart(const XServer& x, const std::string& window, const TempDir& dir, const std::string& keys) {
  const std::string dump = dir.str() + "/dump.png", shot = dir.str() + "/shot.png";
  shell_output("cd " + shell_quote(dir.str()) + " && " + shell_quote(VELDOR_BINARY) + " --headless --keys " +
               shell_quote(keys) + " --dump-png " + shell_quote(dump) + " </dev/null >/dev/null 2>&1");
  x.run("import -window " + window + " " + shell_quote(shot));
  return shell_output("convert " + shell_quote(shot) + " -crop 640x400+90+60 +repage png:- | compare -metric AE -fuzz 2% - " +
                      shell_quote(dump) + " null: 2>&1");
}

// The colour of dot `at` ("x,y") of the picture at (left,top) of `png`.
std::vector<int> rgb_at(const std::string& png, int left, int top, const std::string& at) {
  const std::string dot = "p{" + at + "}";
  std::istringstream in(shell_output("convert " + shell_quote(png) + " -crop 640x400+" + std::to_string(left) + "+" +
                                     std::to_string(top) + " +repage -format '%[fx:int(255*" + dot + ".r+.5)] %[fx:int(255*" +
                                     dot + ".g+.5)] %[fx:int(255*" + dot + ".b+.5)]' info:"));
  std::vector<int> rgb;
  for (int v; in >> v;) rgb.push_back(v);
  return rgb;
}

TEST_F(XtermLive, TheSixelPictureIsTheComposedScreenThenHelpAndTheTerminalBack) {
  if (!have_program("import") || !have_program("compare")) GTEST_SKIP() << "ImageMagick is not installed";
  for (const char* name : {"91年06月.HIK", "FUJI.KRC", "UME.HGR"})
    dir_.write(name, shell_output("cat " + shell_quote(std::string(VELDOR_SOURCE_DIR) + "/sample/" + name)));
  // Found out by asking: xterm as a VT340 draws sixel.
  const std::string after = dir_.str() + "/after";
  start("--terminal", "; echo $? > " + shell_quote(after) + "; stty -a >> " + shell_quote(after) + "; sleep 60");
  eventually([] { return false; }, 2);
  type(kPictureKeys);
  std::string apart;
  EXPECT_TRUE(eventually([&] { return (apart = dots_apart(*x_, window_, dir_, kPictureScript)) == "0"; }, 10))
      << apart << " dots differ";
  // A few dots of the picture in its own colours, the sky's, the
  // mountain's, the hills', within sixel's rounding to percentages.
  for (const char* dot : {"300,150", "200,250", "400,300"}) {
    SCOPED_TRACE(dot);
    const std::vector<int> seen = rgb_at(dir_.str() + "/shot.png", 90, 60, dot);
    const std::vector<int> want = rgb_at(dir_.str() + "/dump.png", 0, 0, dot);
    ASSERT_EQ(seen.size(), 3u);
    ASSERT_EQ(want.size(), 3u);
    EXPECT_NE(want, (std::vector<int>{17, 34, 68}));  // not the page's background
    for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(seen[c], want[c], 3) << c;
  }
  type({"F1"});
  EXPECT_TRUE(eventually([&] { return (apart = dots_apart(*x_, window_, dir_, kPictureScript + "{f1}")) == "0"; }, 10))
      << apart << " dots differ";
  type({"ctrl+c"});
  std::string back;
  ASSERT_TRUE(eventually([&] { return (back = dir_.read("after")).find("isig") != std::string::npos; }, 10));
  EXPECT_EQ(back.substr(0, 2), "0\n");
  EXPECT_NE(back.find(" icanon"), std::string::npos) << back;
  EXPECT_NE(back.find(" echo"), std::string::npos) << back;
}

}  // namespace

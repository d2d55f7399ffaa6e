// The terminal front end in a real terminal (tmux, xterm): what it shows and
// where, the keys it takes, and the terminal given back afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <string>

#include "frontend/terminal/ambiguous_width.h"
#include "live_harness.h"
#include "render/cell_text.h"
#include "support/temp_dir.h"

namespace {

class TerminalLive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  }
  void start(int columns, int rows, const std::string& role = "terminal") {
    std::string command = "exec env VELDOR_LIVE_CHILD=" + role + " TERM=screen-256color LC_ALL=C.UTF-8 "
                          "VELDOR_LIVE_RESULT=" + shell_quote(result_path()) + " " +
                          shell_quote(self_path());
    tmux_ = std::make_unique<TmuxSession>(columns, rows, command);
  }
  // Normal screen, cursor shown, line input with echo: checked while the
  // child still holds the pane, then it is let go.
  void expect_terminal_given_back() {
    EXPECT_EQ(tmux_->format("#{pane_dead}"), "0");
    EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux_->format("#{cursor_flag}"), "1");
    tmux_->send("-l echoed");
    EXPECT_TRUE(eventually([&] { return shows("echoed"); })) << tmux_->capture();
    tmux_->send("Enter");
    EXPECT_TRUE(eventually([&] { return tmux_->format("#{pane_dead}") == "1"; }));
  }
  std::string result_path() const { return dir_.str() + "/result"; }
  std::string result() const { return dir_.read("result"); }
  bool shows(const std::string& text) const { return tmux_->capture().find(text) != std::string::npos; }
  std::string line(int row) const {
    std::string all = tmux_->capture();
    size_t start = 0;
    for (int i = 0; i < row && start != std::string::npos; ++i) {
      start = all.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    return all.substr(start, all.find('\n', start) - start);
  }

  bool blank_above(int rows) const {
    for (int r = 0; r < rows; ++r)
      if (line(r).find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
  void end_child() {
    tmux_->send("x");
    ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  }

  TempDir dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

// The code points of a UTF-8 text.
std::u32string code_points(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    out += cp;
    i += static_cast<size_t>(n);
  }
  return out;
}

TEST_F(TerminalLive, ShowsTheTextScreenAndTakesTheKeys) {
  start(80, 25);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); })) << tmux_->capture();
  // The double-width character on its two columns, then the next cell.
  EXPECT_EQ(line(1).substr(0, 3), "\xE6\xBC\xA2") << line(1);
  // The reverse bar stays where it is; the cells' text is there.
  EXPECT_EQ(line(4).substr(10, 4), " BAR");

  struct Step {
    const char* tmux_key;
    const char* code;
  };
  const Step steps[] = {{"NPage", "75"}, {"PPage", "64"}, {"Up", "0b"},     {"Down", "0a"},
                        {"Left", "08"},  {"Right", "0c"}, {"Enter", "0d"},  {"Escape", "1b"},
                        {"BSpace", "08"}, {"Space", "20"}, {"q", "71"},     {"Q", "51"}};
  std::string expected = "keys:";
  for (const auto& s : steps) {
    tmux_->send(s.tmux_key);
    expected += std::string(" ") + s.code;
    ASSERT_TRUE(eventually([&] { return line(2).rfind(expected, 0) == 0; }))
        << s.tmux_key << ": " << line(2);
  }
  tmux_->send("x");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "done 75 64 0b 0a 08 0c 0d 1b 08 20 71 51");
  expect_terminal_given_back();
  EXPECT_FALSE(shows("VELDOR LIVE TEST"));
}

TEST_F(TerminalLive, BytesInTextCellsNeverReachTheTerminalRaw) {
  start(80, 25);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); }));
  // Row 4 holds ESC ] 2 ; PWNED BEL, ESC [ 2 J, ESC c, SO, CSI: had any of
  // them been obeyed the title would be set, the screen cleared or reset.
  std::string row = line(3);
  EXPECT_NE(row.find("]2;PWNED"), std::string::npos) << row;
  EXPECT_NE(row.find("[2J"), std::string::npos) << row;
  EXPECT_NE(tmux_->format("#{pane_title}"), "PWNED");
  EXPECT_TRUE(shows("VELDOR LIVE TEST"));
  for (unsigned char c : row) EXPECT_TRUE(c >= 0x20 && c != 0x7F) << int(c);
  tmux_->send("x");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
}

TEST_F(TerminalLive, ASignalEndsTheRunAndGivesTheTerminalBack) {
  start(80, 25);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); }));
  tmux_->send("Up");
  ASSERT_TRUE(eventually([&] { return line(2).rfind("keys: 0b", 0) == 0; }));
  int pid = std::stoi(tmux_->format("#{pane_pid}"));
  kill(pid, SIGTERM);
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "poweroff 0b");
  expect_terminal_given_back();
}

TEST_F(TerminalLive, ACrashStillGivesTheTerminalBack) {
  start(80, 25, "terminal-crash");
  ASSERT_TRUE(eventually([&] { return tmux_->format("#{pane_dead}") == "1"; }));
  EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
}

// A signal whose default is to end the process, sent from outside.
TEST_F(TerminalLive, EveryFatalSignalGivesTheTerminalBack) {
  for (int sig : {SIGUSR1, SIGALRM, SIGXCPU, SIGPIPE}) {
    SCOPED_TRACE(strsignal(sig));
    start(80, 25);
    ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); }));
    kill(std::stoi(tmux_->format("#{pane_pid}")), sig);
    ASSERT_TRUE(eventually([&] { return tmux_->format("#{pane_dead}") == "1"; }));
    EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
  }
}

TEST_F(TerminalLive, TheScreenSitsCentredInALargerTerminal) {
  struct Size {
    int columns, rows, left, top;
  };
  for (Size s : {Size{80, 25, 0, 0}, Size{81, 26, 0, 0}, Size{120, 40, 20, 7}}) {
    SCOPED_TRACE(std::to_string(s.columns) + "x" + std::to_string(s.rows));
    start(s.columns, s.rows);
    ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); })) << tmux_->capture();
    EXPECT_EQ(line(s.top).substr(0, static_cast<size_t>(s.left) + 16),
              std::string(static_cast<size_t>(s.left), ' ') + "VELDOR LIVE TEST");
    EXPECT_EQ(line(s.top + 1).substr(static_cast<size_t>(s.left), 3), "\xE6\xBC\xA2");
    EXPECT_EQ(line(s.top + 4).substr(static_cast<size_t>(s.left) + 10, 4), " BAR");
    EXPECT_TRUE(blank_above(s.top)) << tmux_->capture();
    end_child();
  }
}

// 80x24 is many terminals' first size: tmux ignores the request to grow, so
// the message stays until the pane is made larger, and the screen follows
// the pane as it grows on.
TEST_F(TerminalLive, At80x24TheMessageSaysHowToGoOnOrLeave) {
  start(80, 24);
  ASSERT_TRUE(eventually([&] { return shows("q or Ctrl-C quits"); })) << tmux_->capture();
  EXPECT_TRUE(shows("at least 80x25"));
  EXPECT_TRUE(shows("(this one is 80x24)"));
  tmux_->send("Up");  // not taken
  tmux_->tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(eventually([&] { return line(0) == "VELDOR LIVE TEST"; })) << tmux_->capture();
  EXPECT_FALSE(shows("Ctrl-C"));
  tmux_->send("Down");
  ASSERT_TRUE(eventually([&] { return line(2).rfind("keys: 0a", 0) == 0; })) << line(2);
  tmux_->tmux("resize-window -x 120 -y 40");
  ASSERT_TRUE(eventually([&] { return line(7) == std::string(20, ' ') + "VELDOR LIVE TEST"; }))
      << tmux_->capture();
  EXPECT_TRUE(blank_above(7)) << tmux_->capture();
  end_child();
  EXPECT_EQ(result(), "done 0a");
}

TEST_F(TerminalLive, QOnTheMessageLeavesAndGivesTheTerminalBack) {
  start(80, 24);
  ASSERT_TRUE(eventually([&] { return shows("q or Ctrl-C quits"); })) << tmux_->capture();
  tmux_->send("Escape");  // not a way out: the program would take it as a key
  tmux_->send("q");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "poweroff");
  expect_terminal_given_back();
}

TEST_F(TerminalLive, TmuxIsFoundToDrawAmbiguousCharactersNarrow) {
  start(80, 25, "terminal-width");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "narrow");
}

// Drawn for a terminal that gives ambiguous characters two columns: in
// tmux, which gives them one, every column is still where it belongs and
// nothing ambiguous is left but the double cell's character, placed at its
// own position with its second column blank.
TEST_F(TerminalLive, ForWideAmbiguousCharactersNoColumnMoves) {
  start(80, 25, "terminal-wide");
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); })) << tmux_->capture();
  EXPECT_EQ(line(5), "+--+  \u25CB Z");
  EXPECT_EQ(line(1).substr(0, 3), "\xE6\xBC\xA2");
  EXPECT_EQ(line(4).substr(10, 4), " BAR");
  // The 64 graphic characters on one column each.
  EXPECT_EQ(code_points(line(6)).size(), 64u) << line(6);
  std::string capture = tmux_->capture();
  for (char32_t ch : code_points(capture))
    EXPECT_TRUE(ch == U'\u25CB' || !frontend::is_ambiguous_width(ch)) << std::hex << uint32_t{ch};
  EXPECT_NE(capture.find("\u2590"), std::string::npos) << "the graphics as right half blocks";
  end_child();
}

TEST_F(TerminalLive, ASmallTerminalGetsAMessageUntilItIsLargeEnough) {
  start(70, 20);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR needs a terminal of at least 80x25"); }))
      << tmux_->capture();
  EXPECT_FALSE(shows("VELDOR LIVE TEST"));
  tmux_->send("Up");  // nothing to see: not taken
  tmux_->tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); })) << tmux_->capture();
  EXPECT_FALSE(shows("needs a terminal"));
  tmux_->send("Down");
  ASSERT_TRUE(eventually([&] { return line(2).rfind("keys: 0a", 0) == 0; })) << line(2);
  tmux_->send("x");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "done 0a");
}

// xterm under a private X server, told (or not) to draw ambiguous
// characters wide as Japanese users set it: the front end finds out which.
TEST(TerminalXterm, FindsOutHowWideXtermDrawsAmbiguousCharacters) {
  if (!have_program("xterm")) GTEST_SKIP() << "xterm is not installed";
  XServer x;
  if (!x.running()) GTEST_SKIP() << "no Xvfb";
  TempDir dir;
  const std::string result = dir.str() + "/result";
  for (const auto& [option, expected] : {std::pair<std::string, std::string>{"-cjk_width", "wide"},
                                         {"", "narrow"}}) {
    SCOPED_TRACE(option);
    std::remove(result.c_str());
    x.run("xterm -u8 " + option + " -e env VELDOR_LIVE_CHILD=terminal-width LC_ALL=C.UTF-8 " +
          "VELDOR_LIVE_RESULT=" + shell_quote(result) + " " + shell_quote(self_path()));
    EXPECT_EQ(dir.read("result"), expected);
  }
}

}  // namespace

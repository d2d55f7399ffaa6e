// The terminal front end in a real terminal (tmux): what it shows, the keys
// it takes, and the terminal given back afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "live_harness.h"
#include "support/temp_dir.h"

namespace {

class TerminalLive : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  }
  void start(int columns, int rows) {
    std::string command = "exec env VELDOR_LIVE_CHILD=terminal TERM=screen-256color LC_ALL=C.UTF-8 "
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

  TempDir dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(TerminalLive, ShowsTheTextScreenAndTakesTheKeys) {
  start(100, 30);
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
  start(100, 30);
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
  start(100, 30);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); }));
  tmux_->send("Up");
  ASSERT_TRUE(eventually([&] { return line(2).rfind("keys: 0b", 0) == 0; }));
  int pid = std::stoi(tmux_->format("#{pane_pid}"));
  kill(pid, SIGTERM);
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "poweroff 0b");
  expect_terminal_given_back();
}

TEST_F(TerminalLive, ASmallTerminalGetsAMessageUntilItIsLargeEnough) {
  start(70, 20);
  ASSERT_TRUE(eventually([&] { return shows("VELDOR needs a terminal of at least 80x25"); }))
      << tmux_->capture();
  EXPECT_FALSE(shows("VELDOR LIVE TEST"));
  tmux_->send("Up");  // nothing to see: not taken
  tmux_->tmux("resize-window -x 100 -y 30");
  ASSERT_TRUE(eventually([&] { return shows("VELDOR LIVE TEST"); })) << tmux_->capture();
  EXPECT_FALSE(shows("needs a terminal"));
  tmux_->send("Down");
  ASSERT_TRUE(eventually([&] { return line(2).rfind("keys: 0a", 0) == 0; })) << line(2);
  tmux_->send("x");
  ASSERT_TRUE(eventually([&] { return !result().empty(); }));
  EXPECT_EQ(result(), "done 0a");
}

}  // namespace

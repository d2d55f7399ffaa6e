// The terminal front end in a real terminal (tmux, xterm): what it shows and
// where, the keys it takes, and the terminal given back afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
  // The pane's title is "before" when the child starts.
  void start(int columns, int rows, const std::string& role = "terminal") {
    std::string command = "printf '\\033]2;before\\007'; exec env VELDOR_LIVE_CHILD=" + role +
                          " TERM=screen-256color LC_ALL=C.UTF-8 "
                          "VELDOR_LIVE_RESULT=" + shell_quote(result_path()) + " " +
                          shell_quote(self_path());
    tmux_ = std::make_unique<TmuxSession>(columns, rows, command);
  }
  // Normal screen, cursor shown, the old title, line input with echo:
  // checked while the child still holds the pane, then it is let go.
  void expect_terminal_given_back() {
    EXPECT_EQ(tmux_->format("#{pane_dead}"), "0");
    EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux_->format("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux_->format("#{pane_title}"), "before");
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
  EXPECT_EQ(tmux_->format("#{pane_title}"), "before");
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
    EXPECT_EQ(tmux_->format("#{pane_title}"), "before");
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

// The program itself in tmux: what the terminal front end does around it,
// before it starts and once it has ended.
class TerminalAroundProgram : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "VELDOR — F1: キー一覧";

  void SetUp() override {
    if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  }
  // veldor --terminal in a new empty folder dir_, under a pane titled
  // "before", its standard error and exit code kept in the new folder out_;
  // run by bash, which goes on after a child that took Ctrl-C and ended by
  // itself. tmux names itself in TERM_PROGRAM: here only `env` says what
  // the terminal is.
  void start(int columns, int rows, const std::string& env, const std::string& options = "") {
    tmux_.reset();
    dir_ = std::make_unique<TempDir>();
    out_ = std::make_unique<TempDir>();
    const std::string run = "printf '\\033]2;before\\007'; cd " + shell_quote(dir_->str()) +
                            " && env -u TERM_PROGRAM -u VTE_VERSION LC_ALL=C.UTF-8 " + env + " " +
                            shell_quote(VELDOR_BINARY) + " --terminal " + options + " 2>" +
                            shell_quote(out_->str() + "/stderr") + "; echo $? > " +
                            shell_quote(out_->str() + "/code");
    tmux_ = std::make_unique<TmuxSession>(columns, rows, "exec bash -c " + shell_quote(run));
  }
  bool shows(const std::string& text) const { return tmux_->capture().find(text) != std::string::npos; }
  bool shows_the_selector() const {
    return eventually([&] { return shows("ファイル選択"); });
  }
  // Sends the program (the one child of the pane's shell) a signal.
  void signal_veldor(int sig) const {
    const std::string shell = tmux_->format("#{pane_pid}");
    pid_t pid = 0;
    std::ifstream("/proc/" + shell + "/task/" + shell + "/children") >> pid;
    if (pid > 1) kill(pid, sig);
    else ADD_FAILURE() << "no program under the pane's shell " << shell;
  }
  // Its exit code once it has ended (128 + the signal for one that ended it).
  std::string exit_code() const {
    eventually([&] { return !out_->read("code").empty(); });
    return out_->read("code");
  }
  std::string title() const { return tmux_->format("#{pane_title}"); }
  std::string stderr_text() const { return out_->read("stderr"); }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_->path()))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::unique_ptr<TempDir> dir_, out_;
  std::unique_ptr<TmuxSession> tmux_;
};

// Too small a terminal: the program has not started, so nothing of it is
// written (not even VELDOR.DEF) whichever way the person leaves.
TEST_F(TerminalAroundProgram, LeavingATooSmallTerminalWritesNothing) {
  struct Way {
    const char* name;
    const char* tmux_key;  // nullptr: SIGTERM from outside
  };
  for (Way way : {Way{"q", "q"}, Way{"Q", "Q"}, Way{"Ctrl-C", "C-c"}, Way{"SIGTERM", nullptr}}) {
    SCOPED_TRACE(way.name);
    start(60, 20, "TERM=screen-256color");
    ASSERT_TRUE(eventually([&] { return shows("VELDOR needs a terminal of at least 80x25"); }))
        << tmux_->capture();
    EXPECT_TRUE(shows("(this one is 60x20)"));
    tmux_->send("Enter");  // no way out: it would be a key of the program
    if (way.tmux_key) tmux_->send(way.tmux_key);
    else signal_veldor(SIGTERM);
    EXPECT_EQ(exit_code(), "0\n");
    EXPECT_EQ(files(), std::vector<std::string>{});
    EXPECT_EQ(title(), "before");
    EXPECT_EQ(stderr_text(), "");
  }
}

// Once the terminal is large enough the program starts, and only then;
// the key script given goes in as it would have at once.
TEST_F(TerminalAroundProgram, ATooSmallTerminalMadeLargeStartsTheProgramAndItsKeyScript) {
  start(60, 20, "TERM=screen-256color", "--keys '{f1}'");
  ASSERT_TRUE(eventually([&] { return shows("at least 80x25"); })) << tmux_->capture();
  tmux_->send("Down");  // nothing to see: not taken, the script stays
  tmux_->tmux("resize-window -x 70 -y 25");
  ASSERT_TRUE(eventually([&] { return shows("(this one is 70x25)"); })) << tmux_->capture();
  EXPECT_EQ(files(), std::vector<std::string>{});
  tmux_->tmux("resize-window -x 80 -y 25");
  ASSERT_TRUE(eventually([&] { return shows("ﾌｧｲﾙ選択のｷｰ"); })) << tmux_->capture();
  EXPECT_FALSE(shows("at least 80x25"));
  EXPECT_EQ(files(), std::vector<std::string>{"VELDOR.DEF"});
}

// The title says where the keys are told while the program runs, where the
// terminal has a title; the old one is back on every way out. A terminal
// of fewer than 256 colours shows the page's colours only roughly: said
// once on standard error, after the run.
TEST_F(TerminalAroundProgram, TheTitleNamesF1AndFewColoursAreToldAfterTheRun) {
  const std::string few = "; the page's own colours show with TERM=xterm-256color "
                          "(or any terminal of 256 colours)\n";
  struct Case {
    const char* env;
    bool titled;
    std::string notice;
  };
  const Case cases[] = {
      {"TERM=screen-256color", true, ""},
      {"TERM=tmux-256color", true, ""},  // through its status line (tsl)
      {"TERM=xterm-256color", true, ""},
      {"TERM=xterm", true, "veldor: this terminal has 8 colours" + few},
      {"TERM=xterm-mono", true, "veldor: this terminal has no colours" + few},
      {"TERM=vt100", false, "veldor: this terminal has no colours" + few},
      {"TERM=vt100 VTE_VERSION=7600", true, "veldor: this terminal has no colours" + few},
  };
  struct Way {
    const char* name;
    int signal;  // 0: the program's own end (終了)
  };
  for (const Case& c : cases) {
    for (Way way : {Way{"end", 0}, Way{"SIGTERM", SIGTERM}, Way{"SIGUSR1", SIGUSR1}}) {
      SCOPED_TRACE(std::string(c.env) + ", " + way.name);
      start(80, 25, c.env);
      ASSERT_TRUE(shows_the_selector()) << tmux_->capture();
      EXPECT_EQ(title(), c.titled ? kTitle : "before");
      if (way.signal) {
        signal_veldor(way.signal);
      } else {
        tmux_->send("Right");
        tmux_->send("Enter");
      }
      EXPECT_EQ(exit_code(), way.signal == SIGUSR1 ? std::to_string(128 + SIGUSR1) + "\n" : "0\n");
      EXPECT_EQ(title(), "before");
      EXPECT_EQ(tmux_->format("#{alternate_on}"), "0");
      // A crash has nothing more to say.
      EXPECT_EQ(stderr_text(), way.signal == SIGUSR1 ? "" : c.notice);
    }
  }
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

// xterm grows on the request to (CSI 8;rows;columns t) only where its
// window operations are allowed, which Debian's is not by default: then
// the message waits for the person, as in any terminal that does not grow.
TEST(TerminalXterm, GrowsWhereWindowOpsAreAllowedAndGivesItsTitleBack) {
  if (!have_program("xterm")) GTEST_SKIP() << "xterm is not installed";
  XServer x;
  if (!x.running()) GTEST_SKIP() << "no Xvfb";
  for (const auto& [resource, grows] : {std::pair<std::string, bool>{"", false},
                                        {"-xrm 'XTerm*allowWindowOps: true'", true},
                                        {"-xrm 'XTerm*disallowedWindowOps: 20,21,SetXprop'", true}}) {
    SCOPED_TRACE(resource);
    TempDir dir, out;
    ChildProcess xterm({"sh", "-c", "exec xterm -T before -hold -geometry 60x20 " + resource +
                                        " -e sh -c " +
                                        shell_quote("cd " + shell_quote(dir.str()) + " && " +
                                                    shell_quote(VELDOR_BINARY) +
                                                    " --terminal 2>/dev/null; echo $? > " +
                                                    shell_quote(out.str() + "/code"))},
                       {"DISPLAY=" + x.display(), "LC_ALL=C.UTF-8"});
    std::string window;
    ASSERT_TRUE(eventually([&] {
      window = x.run("xdotool search --pid " + std::to_string(xterm.pid()));
      window = window.substr(0, window.find('\n'));
      return !window.empty() && x.run("xdotool getwindowname " + window) == "VELDOR — F1: キー一覧\n";
    }));
    ASSERT_TRUE(x.focus(window));
    auto started = [&] { return std::filesystem::exists(dir.path() / "VELDOR.DEF"); };
    if (grows) {
      ASSERT_TRUE(eventually(started));
      // Its own end: 終了.
      x.run("xdotool key Right Return");
    } else {
      // Asked once: a request taken would have started the program by now.
      std::this_thread::sleep_for(std::chrono::seconds(2));
      EXPECT_FALSE(started());
      x.run("xdotool key q");
    }
    ASSERT_TRUE(eventually([&] { return !out.read("code").empty(); }));
    EXPECT_EQ(out.read("code"), "0\n");
    EXPECT_EQ(started(), grows);
    EXPECT_EQ(x.run("xdotool getwindowname " + window), "before\n");
  }
}

}  // namespace

// Ambiguous-width characters: the table, and asking a terminal (the far end
// of a pseudo terminal here) how wide it draws them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "frontend/terminal/ambiguous_probe.h"
#include "frontend/terminal/ambiguous_width.h"

namespace {

using frontend::AmbiguousWidth;

TEST(AmbiguousWidth, TheTableHoldsClassAAndNothingElse) {
  struct Case {
    char32_t ch;
    bool ambiguous;
  };
  const Case cases[] = {
      {U'A', false},       {U'\u00A1', true},  {U'\u00A2', false},  // the first range and after it
      {U'\u00A5', false},  {U'\u00D7', true},  {U'\u2026', true},  {U'\u2500', true},
      {U'\u2580', true},   {U'\u2590', false}, {U'\u2596', false}, {U'\u25CB', true},
      {U'\u2666', false},  {U'\u3042', false}, {U'\uFF61', false}, {U'\uFFE9', false},
      {U'\uFFFD', true},   {U'\uFFFE', false}, {U'\U0010FFFD', true}, {U'\U0010FFFE', false},
      {U'\0', false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frontend::is_ambiguous_width(c.ch), c.ambiguous) << std::hex << uint32_t{c.ch};
}

TEST(AmbiguousWidth, PositionReportsAreFoundAndTakenOut) {
  struct Case {
    const char* in;
    int column;
    const char* left;
  };
  const Case cases[] = {
      {"\x1b[5;3R", 3, ""},
      {"ab\x1b[12;2Rcd", 2, "abcd"},           // keys around it stay
      {"\x1b[A\x1b[1;3R", 3, "\x1b[A"},        // an arrow key first
      {"\x1b[5;3", 0, "\x1b[5;3"},             // not complete yet
      {"\x1b[;3R\x1b[2;2R", 2, "\x1b[;3R"},    // no row: not a report
      {"\x1b[5;R", 0, "\x1b[5;R"},
      {"\x1b[0;0R", 0, "\x1b[0;0R"},
      {"\x1b[99999999999;3R", 3, ""},          // long numbers do not overflow
      {"\x1b", 0, "\x1b"},
  };
  for (const Case& c : cases) {
    std::string in = c.in;
    EXPECT_EQ(frontend::take_position_report(in), c.column) << c.in;
    EXPECT_EQ(in, c.left) << c.in;
  }
}

// A pseudo terminal whose far end answers the position request, as a
// terminal would, with `answer` (nothing when empty).
class FakeTerminal {
 public:
  explicit FakeTerminal(std::string answer) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    far_end_ = std::thread([this, answer] {
      // Reads what the probe writes until it has erased its character.
      for (;;) {
        struct pollfd pfd = {master_, POLLIN, 0};
        if (poll(&pfd, 1, 3000) <= 0) break;
        char buf[256];
        ssize_t n = read(master_, buf, sizeof buf);
        if (n <= 0) break;
        written_.append(buf, static_cast<size_t>(n));
        if (!answered_ && written_.find("\x1b[6n") != std::string::npos) {
          answered_ = true;
          if (!answer.empty() && write(master_, answer.data(), answer.size()) < 0) break;
        }
        if (written_.find("\x1b[K") != std::string::npos) break;
      }
    });
  }
  ~FakeTerminal() {
    if (far_end_.joinable()) far_end_.join();
    close(slave_);
    close(master_);
  }
  int fd() const { return slave_; }
  std::string written() {
    far_end_.join();
    return written_;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::thread far_end_;
  std::string written_;
  bool answered_ = false;
};

TEST(AmbiguousWidth, TheProbeReadsTheTerminalsAnswer) {
  struct Case {
    const char* answer;
    AmbiguousWidth width;
    const char* typed;
    bool answered;
  };
  const Case cases[] = {
      {"\x1b[7;3R", AmbiguousWidth::Wide, "", true},
      {"\x1b[7;2R", AmbiguousWidth::Narrow, "", true},
      {"q\x1b[7;3R", AmbiguousWidth::Wide, "q", true},  // a key typed meanwhile is kept
      {"", AmbiguousWidth::Narrow, "", false},          // no answer
      {"garbage", AmbiguousWidth::Narrow, "garbage", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    FakeTerminal term(c.answer);
    struct termios before {};
    tcgetattr(term.fd(), &before);
    std::string typed;
    bool answered = !c.answered;
    EXPECT_EQ(frontend::probe_ambiguous_width(term.fd(), term.fd(), 200, typed, &answered), c.width);
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(answered, c.answered);
    // The character at the line's start, the question, then the line erased.
    EXPECT_EQ(term.written(), "\r\xE2\x94\x80\x1b[6n\r\x1b[K");
    struct termios after {};
    tcgetattr(term.fd(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
  }
}

TEST(AmbiguousWidth, NoTerminalCountsAsNarrow) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string typed;
  EXPECT_EQ(frontend::probe_ambiguous_width(fds[0], fds[1], 50, typed), AmbiguousWidth::Narrow);
  close(fds[0]);
  close(fds[1]);
}

}  // namespace

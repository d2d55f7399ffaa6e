// Asking the terminal whether it draws sixel and how large its cells are:
// the answers picked out of what came in, and the whole exchange with the
// far end of a pseudo terminal.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "frontend/terminal/pixel_probe.h"

namespace {

TEST(PixelProbe, AttributeReportsAreFoundAndTakenOut) {
  struct Case {
    const char* in;
    bool found, sixel;
    const char* left;
  };
  const Case cases[] = {
      {"\x1b[?1;2c", true, false, ""},                          // tmux
      {"\x1b[?63;1;2;4;6;9;15;22c", true, true, ""},            // xterm as a VT340
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false, ""},  // xterm as itself
      {"\x1b[?4;2c", true, false, ""},                          // 4 as the class is no sixel
      {"q\x1b[A\x1b[?62;4cz", true, true, "q\x1b[Az"},          // keys around it stay
      {"\x1b[?62;4", false, false, "\x1b[?62;4"},               // not complete yet
      {"\x1b[>41;390;0c", false, false, "\x1b[>41;390;0c"},     // the secondary attributes
      {"\x1b[?c", false, false, "\x1b[?c"},
      {"junk", false, false, "junk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string in = c.in;
    bool sixel = false;
    EXPECT_EQ(frontend::take_attributes_report(in, sixel), c.found);
    EXPECT_EQ(sixel, c.sixel);
    EXPECT_EQ(in, c.left);
  }
}

TEST(PixelProbe, SizeReportsAreFoundAndTakenOut) {
  struct Case {
    const char* in;
    int kind;
    bool found;
    int width, height;
    const char* left;
  };
  const Case cases[] = {
      {"\x1b[6;20;10t", 6, true, 10, 20, ""},
      {"\x1b[4;540;820t", 4, true, 820, 540, ""},
      {"\x1b[4;540;820t\x1b[6;20;10t", 6, true, 10, 20, "\x1b[4;540;820t"},  // the other kind stays
      {"x\x1b[6;16;8ty", 6, true, 8, 16, "xy"},
      {"\x1b[6;20;10", 6, false, 0, 0, "\x1b[6;20;10"},          // not complete yet
      {"\x1b[6;20t", 6, false, 0, 0, "\x1b[6;20t"},              // one number short
      {"\x1b[6;1;2;3t", 6, false, 0, 0, "\x1b[6;1;2;3t"},
      {"\x1b[16;20;10t", 6, false, 0, 0, "\x1b[16;20;10t"},     // another kind
      {"\x1b[6;0;0t", 6, false, 0, 0, ""},                       // a terminal that does not know
      {"\x1b[B", 6, false, 0, 0, "\x1b[B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string in = c.in;
    int width = 0, height = 0;
    EXPECT_EQ(frontend::take_size_report(in, c.kind, width, height), c.found);
    if (c.found) {
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    }
    EXPECT_EQ(in, c.left);
  }
}

// A pseudo terminal of 80x25 cells of 8x16 dots whose far end has already answered with
// `answer`, as terminals answer in order.
class AnsweredTerminal {
 public:
  explicit AnsweredTerminal(const std::string& answer) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    struct winsize ws {};
    ws.ws_col = 80;
    ws.ws_row = 25;
    ws.ws_xpixel = 640;  // what the terminal told its pseudo terminal
    ws.ws_ypixel = 400;
    ioctl(slave_, TIOCSWINSZ, &ws);
    // No echo of the answer; lines stay on, for the probe to turn off.
    struct termios t {};
    tcgetattr(slave_, &t);
    t.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(slave_, TCSANOW, &t);
    if (!answer.empty() && write(master_, answer.data(), answer.size()) < 0) ADD_FAILURE();
  }
  ~AnsweredTerminal() {
    close(slave_);
    close(master_);
  }
  int fd() const { return slave_; }
  std::string written() const {
    std::string out;
    char buf[256];
    fcntl(master_, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(master_, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
  }

 private:
  int master_ = -1, slave_ = -1;
};

TEST(PixelProbe, TheProbeReadsTheTerminalsAnswers) {
  struct Case {
    const char* answer;
    bool sixel;
    int cell_width, cell_height;
    const char* typed;
  };
  const Case cases[] = {
      {"\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", true, 10, 20, ""},
      {"\x1b[4;500;800t\x1b[?62;4c", true, 10, 20, ""},  // the cell from the text area
      {"\x1b[?1;2c", false, 8, 16, ""},                  // the attributes alone: the pty's size
      {"j\x1b[?62;4ck", true, 8, 16, "jk"},              // keys typed meanwhile are kept
      {"", false, 8, 16, ""},                            // no answer at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AnsweredTerminal term(c.answer);
    struct termios before {};
    tcgetattr(term.fd(), &before);
    std::string typed;
    const frontend::PixelProbe probe = frontend::probe_pixels(term.fd(), term.fd(), 200, typed);
    EXPECT_EQ(probe.sixel, c.sixel);
    EXPECT_EQ(probe.cell_width, c.cell_width);
    EXPECT_EQ(probe.cell_height, c.cell_height);
    EXPECT_EQ(typed, c.typed);
    EXPECT_EQ(term.written(), "\x1b[16t\x1b[14t\x1b[c");
    struct termios after {};
    tcgetattr(term.fd(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
  }
}

}  // namespace

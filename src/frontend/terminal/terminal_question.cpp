/*
 * Turns off echo and line editing, writes the question, gathers reply bytes until the caller's
 * test accepts them or the time is up, then puts the saved mode back.
 */
#include "frontend/terminal/terminal_question.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "frontend/terminal/terminal_output.h"

namespace frontend {

namespace {

int64_t now_ms() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

bool ask_terminal(int in_fd, int out_fd, const char* question, int timeout_ms, std::string& in,
                  const std::function<bool(std::string&)>& answered) {
  struct termios saved {};
  if (tcgetattr(in_fd, &saved) != 0) return false;
  struct termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // With both at 0 a read() returns at once; the waiting is done by poll(), which the deadline
  // bounds.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_fd, TCSANOW, &raw);

  const bool asked = write_all(out_fd, question);
  if (asked) {
    const int64_t deadline = now_ms() + timeout_ms;
    for (;;) {
      // Worked out anew each round, so interrupted waits and partial answers don't lengthen the
      // total.
      const int64_t left = deadline - now_ms();
      if (left <= 0) break;
      struct pollfd pfd = {in_fd, POLLIN, 0};
      const int n = poll(&pfd, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || !(pfd.revents & POLLIN)) break;
      char buf[128];
      const ssize_t got = read(in_fd, buf, sizeof buf);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) break;
      in.append(buf, static_cast<size_t>(got));
      if (answered(in)) break;
    }
  }
  tcsetattr(in_fd, TCSANOW, &saved);
  // A timeout still gives true; the caller tells by `in` whether an answer came.
  return asked;
}

}  // namespace frontend

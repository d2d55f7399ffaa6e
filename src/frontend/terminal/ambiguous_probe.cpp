#include "frontend/terminal/ambiguous_probe.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace frontend {

namespace {

int64_t now_ms() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

bool write_all(int fd, const char* s) {
  size_t left = std::strlen(s);
  while (left > 0) {
    ssize_t n = write(fd, s, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    s += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int take_position_report(std::string& in) {
  for (size_t start = in.find('\x1b'); start != std::string::npos;
       start = in.find('\x1b', start + 1)) {
    size_t i = start + 1;
    if (i >= in.size() || in[i] != '[') continue;
    ++i;
    int numbers[2] = {0, 0};
    int which = 0;
    bool digits = false;
    for (; i < in.size(); ++i) {
      char c = in[i];
      if (c >= '0' && c <= '9') {
        if (numbers[which] < 100000) numbers[which] = numbers[which] * 10 + (c - '0');
        digits = true;
      } else if (c == ';' && which == 0 && digits) {
        which = 1;
        digits = false;
      } else {
        break;
      }
    }
    // Columns count from 1: a column 0 is no report.
    if (i < in.size() && in[i] == 'R' && which == 1 && digits && numbers[1] > 0) {
      in.erase(start, i + 1 - start);
      return numbers[1];
    }
  }
  return 0;
}

AmbiguousWidth probe_ambiguous_width(int in_fd, int out_fd, int timeout_ms, std::string& typed,
                                     bool* answered) {
  if (answered) *answered = false;
  struct termios saved {};
  if (tcgetattr(in_fd, &saved) != 0) return AmbiguousWidth::Narrow;
  struct termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_fd, TCSANOW, &raw);

  // U+2500, the frames' line: an ambiguous character we draw most.
  int column = 0;
  std::string in;
  if (write_all(out_fd, "\r\xE2\x94\x80\x1b[6n")) {
    const int64_t deadline = now_ms() + timeout_ms;
    while (column == 0) {
      int64_t left = deadline - now_ms();
      if (left <= 0) break;
      struct pollfd pfd = {in_fd, POLLIN, 0};
      int n = poll(&pfd, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || !(pfd.revents & POLLIN)) break;
      char buf[64];
      ssize_t got = read(in_fd, buf, sizeof buf);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) break;
      in.append(buf, static_cast<size_t>(got));
      column = take_position_report(in);
    }
  }
  write_all(out_fd, "\r\x1b[K");
  tcsetattr(in_fd, TCSANOW, &saved);
  typed += in;
  if (answered) *answered = column != 0;
  // The character went in at column 1: the cursor is after it.
  return column == 3 ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
}

}  // namespace frontend

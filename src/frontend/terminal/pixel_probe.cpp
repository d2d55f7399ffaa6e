#include "frontend/terminal/pixel_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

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

// The numbers of the first CSI sequence in `in` that starts with `intro`
// (after ESC [) and ends in `final`, `count` of them unless 0; it is taken
// out of `in`.
bool take_csi(std::string& in, const std::string& intro, char final, size_t count,
              std::vector<int>& numbers) {
  const std::string head = "\x1b[" + intro;
  for (size_t start = in.find(head); start != std::string::npos; start = in.find(head, start + 1)) {
    numbers.assign(1, 0);
    bool digits = false;
    size_t i = start + head.size();
    for (; i < in.size(); ++i) {
      const char c = in[i];
      if (c >= '0' && c <= '9') {
        if (numbers.back() < 100000) numbers.back() = numbers.back() * 10 + (c - '0');
        digits = true;
      } else if (c == ';' && numbers.size() < 32) {
        numbers.push_back(0);
      } else {
        break;
      }
    }
    if (i < in.size() && in[i] == final && digits && (count == 0 || numbers.size() == count)) {
      in.erase(start, i + 1 - start);
      return true;
    }
  }
  return false;
}

}  // namespace

bool take_attributes_report(std::string& in, bool& sixel) {
  std::vector<int> numbers;
  if (!take_csi(in, "?", 'c', 0, numbers)) return false;
  sixel = false;
  for (size_t i = 1; i < numbers.size(); ++i) sixel = sixel || numbers[i] == 4;
  return true;
}

bool take_size_report(std::string& in, int kind, int& width, int& height) {
  std::vector<int> numbers;
  if (!take_csi(in, std::to_string(kind) + ";", 't', 2, numbers)) return false;
  height = numbers[0];
  width = numbers[1];
  return width > 0 && height > 0;
}

PixelProbe probe_pixels(int in_fd, int out_fd, int timeout_ms, std::string& typed) {
  PixelProbe probe;
  struct termios saved {};
  if (tcgetattr(in_fd, &saved) != 0) return probe;
  struct termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_fd, TCSANOW, &raw);

  // Terminals answer in order, and every one answers the attributes: once
  // they are in, so is any size the terminal knows.
  std::string in;
  bool answered = false;
  int area_width = 0, area_height = 0;
  if (write_all(out_fd, "\x1b[16t\x1b[14t\x1b[c")) {
    const int64_t deadline = now_ms() + timeout_ms;
    while (!answered) {
      int64_t left = deadline - now_ms();
      if (left <= 0) break;
      struct pollfd pfd = {in_fd, POLLIN, 0};
      int n = poll(&pfd, 1, static_cast<int>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || !(pfd.revents & POLLIN)) break;
      char buf[128];
      ssize_t got = read(in_fd, buf, sizeof buf);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) break;
      in.append(buf, static_cast<size_t>(got));
      if (!probe.cell_width) take_size_report(in, 6, probe.cell_width, probe.cell_height);
      if (!area_width) take_size_report(in, 4, area_width, area_height);
      answered = take_attributes_report(in, probe.sixel);
    }
  }
  tcsetattr(in_fd, TCSANOW, &saved);
  typed += in;
  // Without the window operations (xterm's default) the size in pixels
  // the terminal gave its pseudo terminal is the next best.
  struct winsize ws {};
  if (!probe.cell_width && ioctl(out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col && ws.ws_row) {
    if (!area_width) {
      area_width = ws.ws_xpixel;
      area_height = ws.ws_ypixel;
    }
    probe.cell_width = area_width / ws.ws_col;
    probe.cell_height = area_height / ws.ws_row;
    if (!probe.cell_width || !probe.cell_height) probe.cell_width = probe.cell_height = 0;
  }
  return probe;
}

}  // namespace frontend

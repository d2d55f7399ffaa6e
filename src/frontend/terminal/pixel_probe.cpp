#include "frontend/terminal/pixel_probe.h"

#include <sys/ioctl.h>

#include <string>
#include <vector>

#include "frontend/terminal/terminal_question.h"

namespace frontend {

namespace {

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
  // Terminals answer in order, and every one answers the attributes: once
  // they are in, so is any size the terminal knows.
  std::string in;
  int area_width = 0, area_height = 0;
  ask_terminal(in_fd, out_fd, "\x1b[16t\x1b[14t\x1b[c", timeout_ms, in, [&](std::string& got) {
    if (!probe.cell_width) take_size_report(got, 6, probe.cell_width, probe.cell_height);
    if (!area_width) take_size_report(got, 4, area_width, area_height);
    return take_attributes_report(got, probe.sixel);
  });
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

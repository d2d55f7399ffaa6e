#include "frontend/terminal/ambiguous_probe.h"

#include <string>

#include "frontend/terminal/terminal_output.h"
#include "frontend/terminal/terminal_question.h"

namespace frontend {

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
  // U+2500, the frames' line: an ambiguous character we draw most.
  int column = 0;
  std::string in;
  const bool asked =
      ask_terminal(in_fd, out_fd, "\r\xE2\x94\x80\x1b[6n", timeout_ms, in, [&column](std::string& got) {
        column = take_position_report(got);
        return column != 0;
      });
  if (asked) write_all(out_fd, "\r\x1b[K");  // the character off the screen again
  typed += in;
  if (answered) *answered = column != 0;
  // The character went in at column 1: the cursor is after it.
  return column == 3 ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
}

}  // namespace frontend

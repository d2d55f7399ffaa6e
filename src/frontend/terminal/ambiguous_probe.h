// Finds out how wide the terminal draws ambiguous-width characters, the way
// editors do: one is written at the start of the line and the terminal is
// asked where its cursor went.
#pragma once

#include <string>

#include "frontend/terminal/ambiguous_width.h"

namespace frontend {

// Talks to the terminal on `in_fd`/`out_fd` (in its own raw mode, given back
// afterwards) before anything else is drawn; erases its character again.
// No answer within `timeout_ms` counts as Narrow. Bytes that came in
// besides the answer (keys typed meanwhile) are appended to `typed`.
// `answered`, when given, tells whether the terminal answered at all.
AmbiguousWidth probe_ambiguous_width(int in_fd, int out_fd, int timeout_ms, std::string& typed,
                                     bool* answered = nullptr);

// The column of the first complete cursor position report (ESC [ row ;
// column R) in `in`, which is taken out of it; 0 while there is none.
int take_position_report(std::string& in);

}  // namespace frontend

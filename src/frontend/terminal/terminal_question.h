// Asking the terminal something before anything is drawn: the question
// written whole, the answer read in the terminal's raw mode until it is in
// or the time is up. The probes of the ambiguous width and of the pixels
// share it.
#pragma once

#include <functional>
#include <string>

namespace frontend {

// Writes `question` to `out_fd`, then reads `in_fd` (with echo and line
// editing off, given back afterwards) into `in` until `answered(in)` holds
// or `timeout_ms` have passed. False when the terminal could not be put
// into raw mode or the question not written; what came in stays in `in`.
bool ask_terminal(int in_fd, int out_fd, const char* question, int timeout_ms, std::string& in,
                  const std::function<bool(std::string&)>& answered);

}  // namespace frontend

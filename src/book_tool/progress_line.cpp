/*
 * Redraws one status line in place with a carriage return and erases it at the end; shown_ ties
 * the two together, so finish() writes nothing unless update() has drawn.
 */
#include "book_tool/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace book_tool {

ProgressLine::ProgressLine() : terminal_(::isatty(STDERR_FILENO) == 1) {}

void ProgressLine::update(size_t done, size_t total, size_t pages) {
  if (!terminal_ || pages <= kFewPages || total == 0) return;
  const int percent = static_cast<int>(done * 100 / total);
  // The last step skips the time limit, so its figure appears even within 100 ms of the one
  // before.
  const auto now = std::chrono::steady_clock::now();
  // A new figure at most ten times a second.
  if (percent == last_percent_ || (shown_ && now - last_ < std::chrono::milliseconds(100) && done < total)) return;
  last_percent_ = percent;
  last_ = now;
  // With 800 steps in total, step 400 still says setting and step 401 says writing.
  const char* step = done * 2 <= total ? "setting" : "writing";
  std::fprintf(stderr, "\rveldor-book: %s %zu pages, %3d%%", step, pages, percent);
  std::fflush(stderr);
  shown_ = true;
}

void ProgressLine::finish() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace book_tool

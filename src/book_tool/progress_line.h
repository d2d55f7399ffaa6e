// One line of progress on standard error that updates in place, for a
// book of many pages, and only when standard error is a terminal.
#pragma once

#include <chrono>
#include <cstddef>

namespace book_tool {

class ProgressLine {
 public:
  // Shown for books of more than this many pages.
  static constexpr size_t kFewPages = 300;

  ProgressLine();
  // Step `done` of `total` (each page is set twice); `pages` in the book.
  void update(size_t done, size_t total, size_t pages);
  // Clears the line, where one was shown.
  void finish();

 private:
  bool terminal_;
  bool shown_ = false;
  int last_percent_ = -1;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace book_tool

// The keys each screen takes, as F1 shows them. A screen states its page
// once by holding a ScreenKeys while it reads keys; a dialog over a list
// holds its own, and the list's page is in force again when it closes.
#pragma once

#include <span>

// One key or group of keys and what it does (UTF-8, shown in Shift-JIS).
// An empty `keys` goes on explaining the line above.
struct KeyLine {
  const char* keys;
  const char* what;
};

struct KeyPage {
  const char* title;
  std::span<const KeyLine> lines;
};

class ScreenKeys {
 public:
  explicit ScreenKeys(const KeyPage& page) : previous_(current_) { current_ = &page; }
  ~ScreenKeys() { current_ = previous_; }
  ScreenKeys(const ScreenKeys&) = delete;
  ScreenKeys& operator=(const ScreenKeys&) = delete;

  // The page of the screen in use; null before the first screen.
  static const KeyPage* current() { return current_; }

 private:
  const KeyPage* previous_;
  static inline const KeyPage* current_ = nullptr;
};

// The console's own screens: the band menus, and the waits for any key.
extern const KeyPage kMenuKeys;
extern const KeyPage kAnyKeyKeys;

// Headless Chromium driven through its DevTools protocol over
// --remote-debugging-pipe: one page, opened at an address, scripts run in
// it and their results read back, screenshots taken.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/temp_dir.h"

class ChromiumPage {
 public:
  // Starts Chromium with a window of width x height CSS pixels.
  ChromiumPage(int width, int height);
  ~ChromiumPage();
  ChromiumPage(const ChromiumPage&) = delete;
  ChromiumPage& operator=(const ChromiumPage&) = delete;

  bool started() const { return !session_.empty(); }
  // The viewport of a phone: `width` x `height` CSS pixels, two device
  // pixels each, touch layout.
  bool emulate_phone(int width, int height);
  // Loads `url` and waits for its load event; false when it failed.
  bool open(const std::string& url);
  // The value of `expression`, which must give a string (JSON.stringify
  // for anything else); "" with `error()` set when it threw.
  std::string evaluate(const std::string& expression);
  // The viewport as PNG bytes.
  std::string screenshot();
  const std::string& error() const { return error_; }

 private:
  // Sends a command and returns its whole reply ("" on failure).
  std::string command(const std::string& method, const std::string& params, bool to_page = true);

  TempDir profile_;
  pid_t pid_ = -1;
  int to_browser_ = -1, from_browser_ = -1;
  int next_id_ = 1;
  std::string session_, buffer_, error_;
};

// The string a JSON text holds after `"key":` in `json` (escapes decoded).
std::string json_string_after(const std::string& json, const std::string& key);

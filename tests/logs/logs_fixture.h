// A fresh machine over a temporary directory, with the directory as the
// current DOS directory; the screen read back as UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "support/session.h"
#include "support/temp_dir.h"

class LogsTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Text row r (1-based), 80 cells as UTF-8.
  std::string row(int r) const;
  // `cells` cells of row r from `column` on, as UTF-8.
  std::string text_at(int column, int r, int cells) const;
  uint16_t cell(int column, int r) const;
  int colour(int column, int r) const;
  uint8_t attribute(int column, int r) const;

  void keys(std::initializer_list<int> codes);
  // Runs `action` until it returns or waits for a key that is not there;
  // true when it was left waiting.
  template <class F>
  bool stops_waiting(F&& action) {
    try {
      action();
      return false;
    } catch (const pc98::PowerOff&) {
      return true;
    }
  }

  // Full DOS path of a file (UTF-8 name) in the directory.
  std::string dos_path(std::string_view utf8_name) const;
  // Writes a file whose UTF-8 text becomes Shift-JIS, LF as CR LF when asked.
  void write_sjis(std::string_view utf8_name, std::string_view utf8_text, bool crlf = true) const;
  // A file's bytes, as UTF-8 with CR LF kept.
  std::string read_utf8(std::string_view utf8_name) const;
  bool file_exists(std::string_view utf8_name) const;

  TempDir dir;
};

// CR LF line ends for UTF-8 text written with LF.
std::string crlf(std::string_view text);

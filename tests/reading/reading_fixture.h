// The screens of the log road over a temporary directory: keys typed in
// advance, the text screen read back as UTF-8.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/machine.h"
#include "support/logs_fixture.h"

class ReadingTest : public LogsTest {
 protected:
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
};

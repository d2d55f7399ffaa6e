// A fresh machine over a temporary directory, with the directory as the
// current DOS directory, and its files written and read in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/sjis_text.h"
#include "support/temp_dir.h"

class LogsTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Full DOS path of a file (UTF-8 name) in the directory.
  std::string dos_path(std::string_view utf8_name) const;
  // Writes a file whose UTF-8 text becomes Shift-JIS, LF as CR LF when asked.
  void write_sjis(std::string_view utf8_name, std::string_view utf8_text, bool crlf = true) const;
  // A file's bytes, as UTF-8 with CR LF kept.
  std::string read_utf8(std::string_view utf8_name) const;
  bool file_exists(std::string_view utf8_name) const;

  TempDir dir;
};

// A log (UTF-8, LF) of two messages, in May and June, with three haiku, a
// haiku line before any date, a line too short for a haiku and a signature.
extern const char kTwoMonthsLog[];

// CR LF line ends for UTF-8 text written with LF.
std::string crlf(std::string_view text);

// A log captured today is UTF-8; the program reads Shift-JIS. While a file
// is looked at this way, every opening of it for reading reads one copy of
// its text converted to Shift-JIS, made once and held in memory; the file
// itself is never written.
#pragma once

#include <string>
#include <string_view>

namespace dos {

class Utf8AsShiftJis {
 public:
  // Converts the file at `dos_path` when it is UTF-8 with text beyond ASCII
  // (see is_utf8_beyond_ascii); any other file, or one that cannot be read
  // or converted, is read as it stands. One file at a time: while another
  // is being read converted, this one is not.
  explicit Utf8AsShiftJis(std::string_view dos_path);
  ~Utf8AsShiftJis();
  Utf8AsShiftJis(const Utf8AsShiftJis&) = delete;
  Utf8AsShiftJis& operator=(const Utf8AsShiftJis&) = delete;

  bool converted() const { return converted_; }

 private:
  bool converted_ = false;
};

// For opening a file for reading: a new descriptor of the converted copy
// when `host_path` is the file being read converted, -1 otherwise.
int open_converted_copy(const std::string& host_path);

}  // namespace dos

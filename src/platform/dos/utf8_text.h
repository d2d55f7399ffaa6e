// Telling UTF-8 text from Shift-JIS, and turning it into Shift-JIS, a piece
// at a time so that a large file never has to be held whole.
#pragma once

#include <string>
#include <string_view>

namespace dos {

// Checks that the pieces fed to it make up well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF). A character may be split
// across pieces.
class Utf8Check {
 public:
  // False once anything fed so far is not UTF-8; it stays false.
  bool feed(std::string_view piece);
  // True when everything fed is UTF-8 and no character was left cut off.
  bool valid() const { return !bad_ && pending_ == 0; }
  bool saw_non_ascii() const { return non_ascii_; }

 private:
  bool bad_ = false;
  bool non_ascii_ = false;
  int pending_ = 0;                     // continuation bytes still to come
  unsigned char low_ = 0x80, high_ = 0xBF;  // bounds of the next one
};

// True when the whole text is UTF-8 with at least one character outside
// ASCII: the one case in which it is read as the Shift-JIS it stands for.
// Shift-JIS text is practically never valid UTF-8, as its commonest lead
// bytes (0x81-0x9F) cannot begin a UTF-8 character.
bool is_utf8_beyond_ascii(std::string_view text);

// Converts UTF-8 text to CP932, fed in pieces that may split a character.
// A byte-order mark at the very start is dropped; a character CP932 cannot
// hold becomes the geta mark (0x81 0xAC), as does anything malformed.
class Utf8ToShiftJis {
 public:
  // Appends the Shift-JIS of every character completed so far to `out`.
  void feed(std::string_view piece, std::string& out);
  // Appends what is left over (a cut-off character becomes a geta mark).
  void finish(std::string& out);

 private:
  void convert(std::string_view complete, std::string& out);

  std::string carry_;  // the start of a character the next piece completes
  bool at_start_ = true;
};

}  // namespace dos

/*
 * Works line by line: each line is cut into two-byte cells, each cell is converted to UTF-8, and
 * trailing blanks are trimmed before the line feed goes on.
 */
#include "vertical/clip_text.h"

#include <string_view>

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

// What one cell of two bytes stands for, in UTF-8; nothing for a cell that
// does not convert.
std::string cell_text(std::string_view cell) {
  const auto first = static_cast<uint8_t>(cell[0]);
  std::string_view character = pc98::is_sjis_lead(first) ? cell : cell.substr(0, 1);
  return dos::cp932_to_utf8(character).value_or("");
}

void trim_blanks(std::string& line) {
  static constexpr std::string_view kWideSpace = "\xE3\x80\x80";  // U+3000
  for (;;) {
    if (!line.empty() && line.back() == ' ') {
      line.pop_back();
    } else if (line.size() >= kWideSpace.size() &&
               std::string_view(line).substr(line.size() - kWideSpace.size()) == kWideSpace) {
      // All three bytes go together, so no part of a character stays behind.
      line.resize(line.size() - kWideSpace.size());
    } else {
      return;
    }
  }
}

}  // namespace

std::string clip_text(const std::string& lines) {
  std::string text;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    // A last line without a line feed runs to the end of the input and still gets one.
    if (end == std::string::npos) end = lines.size();
    std::string line;
    // A single byte left over at the end of a line makes no cell and is dropped.
    for (size_t i = start; i + 1 < end; i += 2) line += cell_text(std::string_view(lines).substr(i, 2));
    trim_blanks(line);
    text += line;
    text += '\n';
    start = end + 1;
  }
  return text;
}

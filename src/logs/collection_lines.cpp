#include "logs/collection_lines.h"

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kLeadBytes = 50;
constexpr size_t kDisplayBytes = 64;

const char* header_bracket() {
  static const char* s = dos::sj("【");
  return s;
}

// The length of the longest run of whole characters from `from` that fits
// in `room` bytes.
size_t whole_characters(std::string_view text, size_t from, size_t room) {
  size_t i = from;
  while (i < text.size()) {
    const size_t len = pc98::sjis_char_length(text, i);
    if (i + len - from > room) break;
    i += len;
  }
  return i - from;
}

}  // namespace

bool is_empty_collection_line(std::string_view line) { return line.empty() || line[0] == '\n'; }

bool is_header_line(std::string_view line) { return line.starts_with(header_bracket()); }

bool is_picture_tag_line(std::string_view line) { return line.find("GAZOU=") != std::string_view::npos; }

bool is_break_line(std::string_view line) { return line.starts_with("$$$$$"); }

std::string list_display_text(std::string_view line) {
  line = line.substr(0, line.find('\n'));
  const size_t head = whole_characters(line, 0, kLeadBytes);
  std::string text(line.substr(0, head));
  // The bracket is looked for character by character, so a trail byte
  // followed by a lead byte is never taken for it.
  for (size_t i = head; i < line.size(); i += pc98::sjis_char_length(line, i)) {
    if (line.substr(i).starts_with(header_bracket())) {
      text += line.substr(i, whole_characters(line, i, kDisplayBytes - text.size()));
      break;
    }
  }
  return text;
}

#include "logs/collection_lines.h"

#include <cstring>

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kLeadBytes = 50;
constexpr size_t kDisplayBytes = 64;
constexpr size_t kCollectionLineBytes = 80;

const char* header_bracket() {
  static const char* s = dos::sj("【");
  return s;
}

}  // namespace

bool is_empty_collection_line(std::string_view line) { return line.empty() || line[0] == '\n'; }

bool is_header_line(std::string_view line) { return line.starts_with(header_bracket()); }

bool is_picture_tag_line(std::string_view line) { return line.find(kPictureTag) != std::string_view::npos; }

bool is_break_line(std::string_view line) { return line.starts_with("$$$$$"); }

size_t bracket_at(std::string_view line, size_t from) {
  for (size_t i = from; i < line.size(); i += pc98::sjis_char_length(line, i))
    if (line.substr(i).starts_with(header_bracket())) return i;
  return std::string_view::npos;
}

std::string list_display_text(std::string_view line) {
  line = line.substr(0, line.find('\n'));
  const size_t head = pc98::sjis_cut(line, kLeadBytes);
  std::string text(line.substr(0, head));
  const size_t bracket = bracket_at(line, head);
  if (bracket != std::string_view::npos)
    text += line.substr(bracket, pc98::sjis_cut(line.substr(bracket), kDisplayBytes - text.size()));
  return text;
}

bool read_collection_line(dos::File& file, std::string& line) {
  // gets takes the bytes getc would, a block at a time. It writes its
  // terminator after them and nothing past it, so over a buffer of non-NUL
  // bytes the last NUL ends the line, however many NULs the line holds.
  char buffer[kCollectionLineBytes + 1];
  std::memset(buffer, 1, sizeof buffer);
  if (!file.gets(buffer, static_cast<int>(sizeof buffer))) {
    line.clear();
    return false;
  }
  const void* end = ::memrchr(buffer, '\0', sizeof buffer);
  line.assign(buffer, static_cast<size_t>(static_cast<const char*>(end) - buffer));
  return !line.empty();
}

#include "find_tool/collection_text.h"

#include <cstring>

#include "find_tool/byte_scan.h"
#include "find_tool/whole_char_match.h"
#include "logs/collection_lines.h"
#include "platform/sjis_cells.h"

namespace find_tool {

namespace {

constexpr char kEndOfFile = 0x1A;
// The two-byte characters the line's layout is made of, by their second
// byte: all have 0x81 first.
constexpr char kFirst = '\x81';
constexpr char kWideSpace = '\x40';
constexpr char kOpenBracket = '\x79';   // 【
constexpr char kCloseBracket = '\x7A';  // 】

// Whether line[i], line[i + 1] are the bytes of one of them (compared
// here, not through memcmp: this is done for every byte of padding).
bool pair_at(std::string_view line, size_t i, char second) {
  return i + 1 < line.size() && line[i] == kFirst && line[i + 1] == second;
}

// `line` from `begin` to `end` without the spaces and full-width spaces
// around it: the padding of a haiku line, passed over from its ends
// inward, the haiku itself never read.
std::string_view trim_padding(std::string_view line, size_t begin, size_t end) {
  for (;;) {
    if (begin < end && line[begin] == ' ') ++begin;
    else if (end - begin >= 2 && pair_at(line, begin, kWideSpace)) begin += 2;
    else break;
  }
  for (;;) {
    while (end > begin && line[end - 1] == ' ') --end;
    // A run of 81 40 pairs: each but the first follows a 40, no lead byte,
    // and so begins a character. Where the first does not, it is the
    // trail byte 81 of the character before and a lone 40 (@).
    size_t run = end;
    while (run - begin >= 2 && pair_at(line, run - 2, kWideSpace)) run -= 2;
    if (run < end && !starts_character(line, run)) run += 2;
    if (run == end) break;
    end = run;
  }
  return line.substr(begin, end - begin);
}

}  // namespace

std::string_view collection_text(std::string_view bytes, std::string& storage) {
  if (const void* mark = std::memchr(bytes.data(), kEndOfFile, bytes.size()))
    bytes = bytes.substr(0, static_cast<size_t>(static_cast<const char*>(mark) - bytes.data()));
  // Most files: a CR before each line feed and nowhere else, left to the
  // line splitting.
  if (!has_lone_cr(bytes)) return bytes;
  storage.clear();
  storage.reserve(bytes.size());
  for (char c : bytes)
    if (c != '\r') storage.push_back(c);
  return storage;
}

std::string_view cut_line_end(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool is_haiku_kind(std::string_view line) {
  return !is_empty_collection_line(line) && !is_header_line(line) && !is_picture_tag_line(line) &&
         !is_break_line(line);
}

size_t pen_bracket(std::string_view line) {
  // Looked for from the end, where the pen name is: a haiku may hold a 【,
  // a pen name never.
  for (size_t i = line.size(); i >= 2; --i)
    if (line[i - 1] == kOpenBracket && line[i - 2] == kFirst && starts_character(line, i - 2)) return i - 2;
  return std::string_view::npos;
}

bool haiku_parts(std::string_view line, HaikuParts& out) {
  if (!is_haiku_kind(line)) return false;
  const size_t bracket = pen_bracket(line);
  if (bracket == std::string_view::npos) {
    out.haiku = trim_padding(line, 0, line.size());
    out.pen = {};
  } else {
    out.haiku = trim_padding(line, 0, bracket);
    size_t end = bracket + 2;
    while (end < line.size() && !pair_at(line, end, kCloseBracket)) end += pc98::sjis_char_length(line, end);
    out.pen = trim_padding(line, bracket + 2, end);
  }
  return !out.haiku.empty() || !out.pen.empty();
}

}  // namespace find_tool

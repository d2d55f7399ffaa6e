/*
 * Tells the kinds of log line apart by fixed Shift-JIS texts and by single bytes at fixed offsets,
 * and cuts fields out of them. Offsets count bytes, not characters, and each test looks at one
 * line alone, so any order between lines is the caller's concern.
 */
#include "logs/log_lines.h"

#include "platform/dos/codepage.h"

namespace {

// An offset past the end answers false, so the callers can test short or empty lines without
// checking their length.
bool byte_is(std::string_view line, size_t at, char c) { return at < line.size() && line[at] == c; }

bool starts_with(std::string_view line, std::string_view sjis) { return line.starts_with(sjis); }

// The Shift-JIS of each fixed text is made once, never per line.
std::string_view board_title_prefix() {
  static const std::string_view s = dos::sj("★タイトル (");
  return s;
}

}  // namespace

bool is_mail_header_line(std::string_view line) {
  // The slashes at 20 and 23 belong to the date that scan_haiku takes from bytes 18 to 25.
  return byte_is(line, 0, '#') && byte_is(line, 20, '/') && byte_is(line, 23, '/') &&
         byte_is(line, 32, ':') && byte_is(line, 35, ':');
}

bool has_board_title_prefix(std::string_view line) { return starts_with(line, board_title_prefix()); }

bool is_board_title_line_with(std::string_view line, char separator) {
  // Here the date starts at byte 23, which puts its separators at 25 and 28.
  return has_board_title_prefix(line) && byte_is(line, 20, ')') && byte_is(line, 25, separator) &&
         byte_is(line, 28, separator);
}

bool is_board_title_line(std::string_view line) {
  // Both separators must match, so a date mixing '/' and '-' is refused.
  return is_board_title_line_with(line, '/') || is_board_title_line_with(line, '-');
}

size_t sender_marker_at(std::string_view line) {
  static const std::string_view marker = dos::sj("発信者：");
  return line.find(marker);
}

bool is_sender_line(std::string_view line) { return sender_marker_at(line) != std::string_view::npos; }

bool is_subject_line(std::string_view line) {
  static const std::string_view s = dos::sj("文書名：");
  return starts_with(line, s);
}

bool is_command_prompt(std::string_view line) {
  static const std::string_view s = dos::sj("番号またはコマンド");
  return starts_with(line, s);
}

bool is_command_line(std::string_view line) {
  static const std::string_view s = dos::sj("コマンド=");
  return starts_with(line, s);
}

bool is_sig_name_line(std::string_view line) { return line.starts_with("SIGNAME:"); }

// With the line feed at offset 7 the line is exactly seven bytes long before it, as in "001/120".
bool is_counter_line(std::string_view line) { return byte_is(line, 3, '/') && byte_is(line, 7, '\n'); }

bool is_haiku_line(std::string_view line) {
  static const std::string_view s = dos::sj("　　　　　");
  return starts_with(line, s);
}

std::string_view line_field(std::string_view line, size_t from, size_t limit) {
  // Dropping the line feed first keeps it out of a field cut short by the line's end.
  const std::string_view body = line_body(line);
  if (from >= body.size()) return {};
  return body.substr(from, limit);
}

std::string_view line_body(std::string_view line) {
  // A line holds a line feed only as its last byte.
  return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

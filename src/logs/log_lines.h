// The kinds of line a captured log holds, and the copying of fields out of
// a line. A line is the bytes read at once: up to and including its line
// feed, or a piece of a longer line (no line feed). Every test looks only
// at the bytes it names; a line too short for them fails the test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// '#' at byte 0, '/' at 20 and 23, ':' at 32 and 35.
bool is_mail_header_line(std::string_view line);
// "★タイトル (" at the start, ')' at byte 20, '/' or '-' at both 25 and 28.
bool is_board_title_line(std::string_view line);
// A board title line whose date is written with this separator ('/' or '-').
bool is_board_title_line_with(std::string_view line, char separator);
// Only the 12-byte "★タイトル (" at the start.
bool has_board_title_prefix(std::string_view line);
// "発信者：" anywhere.
bool is_sender_line(std::string_view line);
bool is_subject_line(std::string_view line);   // "文書名："
bool is_command_prompt(std::string_view line); // "番号またはコマンド"
bool is_command_line(std::string_view line);   // "コマンド="
bool is_sig_name_line(std::string_view line);  // "SIGNAME:"
// '/' at byte 3 and the line feed at byte 7.
bool is_counter_line(std::string_view line);
// Five full-width spaces at the start.
bool is_haiku_line(std::string_view line);

// The bytes of `line` from `from` up to the line feed, at most `limit`.
std::string_view line_field(std::string_view line, size_t from, size_t limit);
// The line without its line feed.
std::string_view line_body(std::string_view line);

// Where the marker "発信者：" starts on a sender line (npos when absent).
size_t sender_marker_at(std::string_view line);

// Byte length of "発信者：", "文書名：" and "★タイトル (".
constexpr size_t kSenderMarkerBytes = 8;
constexpr size_t kSubjectMarkerBytes = 8;
constexpr size_t kBoardTitlePrefixBytes = 12;

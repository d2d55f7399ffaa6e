#include "logs/log_message.h"

#include "logs/log_lines.h"
#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kFieldBytes = 8;
constexpr size_t kTitleBytes = 46;

}  // namespace

std::string_view mail_header_date(std::string_view header_line) {
  return line_field(header_line, 18, kFieldBytes);
}

void mail_sender_fields(std::string_view sender_line, LogMessage& message) {
  std::string_view body = line_body(sender_line);
  size_t marker = sender_marker_at(body);
  if (marker == std::string_view::npos) return;
  size_t from = marker + kSenderMarkerBytes;
  std::string_view sender = line_field(body, from, kFieldBytes);
  pc98::sjis_fit(message.sender, sender);
  // Six bytes lie between the sender and the number.
  if (sender.size() == kFieldBytes)
    pc98::sjis_fit(message.number, line_field(body, from + kFieldBytes + 6, kFieldBytes));
  else
    pc98::sjis_fit(message.number, "");
  pc98::sjis_fit(message.tag, "<MAIL>");
}

void mail_subject_fields(std::string_view subject_line, LogMessage& message) {
  pc98::sjis_fit(message.title, line_field(subject_line, kSubjectMarkerBytes, kTitleBytes));
}

void board_number_fields(std::string_view number_line, LogMessage& message) {
  std::string_view body = line_body(number_line);
  std::string_view rest = line_field(body, 1, body.size());
  size_t slash = rest.find('/');
  std::string_view number = rest.substr(0, slash < kFieldBytes ? slash : kFieldBytes);
  pc98::sjis_fit(message.number, number);
  static const char* space = dos::sj("　");
  size_t at = body.find(space, 1 + number.size());
  pc98::sjis_fit(message.tag,
                 at == std::string_view::npos ? std::string_view{} : line_field(body, at + 2, kFieldBytes));
}

void board_title_fields(std::string_view title_line, LogMessage& message) {
  pc98::sjis_fit(message.sender, line_field(title_line, 12, kFieldBytes));
  pc98::sjis_fit(message.date, line_field(title_line, 23, kFieldBytes));
}

void board_subject_fields(std::string_view subject_line, LogMessage& message) {
  pc98::sjis_fit(message.title, line_field(subject_line, 0, kTitleBytes));
}

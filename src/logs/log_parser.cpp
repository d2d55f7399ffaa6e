#include "logs/log_parser.h"

#include <string_view>

#include "logs/log_lines.h"
#include "platform/sjis_cells.h"

MessageTable message_table;
int message_count = 0;

namespace {

constexpr int kParseBuffer = 1024;

// What a mail header and a board title line begin with ("#", "★"): the
// parse reads no other line of the log but those around them.
constexpr std::string_view kHeaderStarts[] = {"#", "\x81\x9A"};

// Reads one line (at most 1023 bytes, without its line feed) and notes
// where it began.
struct LineReader {
  dos::File& file;
  char buffer[kParseBuffer];
  int64_t line_start = 0;

  bool next(std::string_view& line) {
    line_start = file.tell();
    return file.read_line(buffer, kParseBuffer, line);
  }
};

void parse_mail(LineReader& in, std::string_view header) {
  LogMessage message;
  pc98::sjis_fit(message.date, mail_header_date(header));
  int number = ++message_count;
  position_table_reserve(static_cast<size_t>(number));
  position_table[static_cast<size_t>(number)] = in.file.tell();
  std::string_view line;
  do {
    if (!in.next(line)) {
      message_table.push_back(LogMessage{});  // counted, but no sender: an empty record
      return;
    }
  } while (!is_sender_line(line));
  mail_sender_fields(line, message);
  // A mail without a subject line keeps its body right after the sender.
  position_table[static_cast<size_t>(number)] = in.file.tell();
  while (in.next(line)) {
    if ((!line.empty() && line[0] == '#') || is_command_prompt(line)) break;
    if (is_subject_line(line)) {
      mail_subject_fields(line, message);
      position_table[static_cast<size_t>(number)] = in.file.tell();
      break;
    }
  }
  message_table.push_back(message);
}

// The title line, which began at `title_at`, is read already; the number
// line lies before it. A title line that opens the log has none: its
// lines are read from the title line on, as number, title and subject.
void parse_board(LineReader& in, std::string_view title_line, int64_t title_at, int64_t number_line_at) {
  int number = ++message_count;
  LogMessage message;
  std::string_view line;
  if (number_line_at < title_at) {
    board_title_fields(title_line, message);  // before the view goes with a read
    const int64_t after_title = in.file.tell();
    in.file.seek(number_line_at, SEEK_SET);
    if (in.next(line)) board_number_fields(line, message);
    in.file.seek(after_title, SEEK_SET);
  } else {
    in.file.seek(number_line_at, SEEK_SET);
    if (in.next(line)) board_number_fields(line, message);
    if (in.next(line)) board_title_fields(line, message);
  }
  if (in.next(line)) board_subject_fields(line, message);
  in.next(line);
  message_table.push_back(message);
  position_table_reserve(static_cast<size_t>(number));
  position_table[static_cast<size_t>(number)] = in.file.tell();
}

}  // namespace

void log_parse_messages(dos::File& file) {
  // Records are added in message order: the table holds entry 0 and the
  // messages counted so far.
  const size_t kept = static_cast<size_t>(message_count) + 1;
  message_table.truncate(kept);
  while (message_table.size() < kept) message_table.push_back(LogMessage{});
  position_table_reserve(0);

  LineReader in{file, {}, 0};
  // Where the line before the current one began: the number line of a
  // board message lies right before its title line.
  int64_t previous_line_at = 0;
  std::string_view line;
  for (;;) {
    file.skip_lines(kHeaderStarts, kParseBuffer, previous_line_at);
    int64_t before = previous_line_at;
    if (!in.next(line)) break;
    previous_line_at = in.line_start;
    if (is_mail_header_line(line)) {
      parse_mail(in, line);
      previous_line_at = in.line_start;
    } else if (is_board_title_line(line)) {
      parse_board(in, line, previous_line_at, before);
      previous_line_at = in.line_start;
    }
  }
}

void log_parser_reset() {
  log_release();
  message_count = 0;
}

void log_release() { message_table.release(); }

// The record of one message of a log, and the copying of its fields out of
// the lines that carry them.
#pragma once

#include <cstddef>
#include <string_view>

struct LogMessage {
  char title[47] = {};
  char sender[9] = {};
  char date[9] = {};   // YY/MM/DD, or YY-MM-DD on the board
  char number[9] = {};
  char tag[9] = {};
};

// Mail: the date of a mail header line (bytes 18-25).
std::string_view mail_header_date(std::string_view header_line);
// Mail: sender and number from a sender line.
void mail_sender_fields(std::string_view sender_line, LogMessage& message);
// Mail: the title from a subject line.
void mail_subject_fields(std::string_view subject_line, LogMessage& message);

// Board: number and tag from the line before the title line.
void board_number_fields(std::string_view number_line, LogMessage& message);
// Board: sender and date from the board title line.
void board_title_fields(std::string_view title_line, LogMessage& message);
// Board: the title from the line after the title line.
void board_subject_fields(std::string_view subject_line, LogMessage& message);

// The record of one message of a log, and the copying of its fields out of
// the lines that carry them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct LogMessage {
  char title[47] = {};
  char sender[9] = {};
  char date[9] = {};   // YY/MM/DD, or YY-MM-DD on the board
  char number[9] = {};
  char tag[9] = {};
};

// The records of a parsed log. Each field is kept to its bytes before its
// trailing NULs, in blocks that never move: the table grows without copying,
// and a record costs about what its fields hold, not the 83 bytes of one.
class MessageTable {
 public:
  MessageTable() { push_back(LogMessage{}); }

  size_t size() const { return count_; }
  // Record n as it was stored.
  LogMessage record(size_t n) const;

  void push_back(const LogMessage& message);
  // Keeps the first n records (n at most size()); the blocks stay for reuse.
  void truncate(size_t n);
  // Entry 0 alone, an empty record, and the blocks given back.
  void release();
  // The memory the blocks take.
  size_t held_bytes() const;

 private:
  static constexpr size_t kHeadersPerBlock = 8192;
  static constexpr size_t kBytesPerBlock = 65536;

  uint64_t header(size_t n) const { return headers_[n / kHeadersPerBlock][n % kHeadersPerBlock]; }

  // Per record: where its bytes begin and the length of each field.
  std::vector<std::unique_ptr<uint64_t[]>> headers_;
  // The fields' bytes, record after record, none across two blocks.
  std::vector<std::unique_ptr<char[]>> bytes_;
  size_t count_ = 0;
  uint64_t end_ = 0;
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

/*
 * Packs message records into blocks and cuts their fields out of log lines. The line functions
 * fill a LogMessage held by the caller; push_back lays its fields end to end in a byte block and
 * writes one 64-bit header with their offset and lengths. record follows that header to rebuild a
 * zero-filled LogMessage. end_ marks where the next record's bytes go, and truncate works it out
 * again from the last header kept.
 */
#include "logs/log_message.h"

#include <cstring>

#include "logs/log_lines.h"
#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kFieldBytes = 8;
constexpr size_t kTitleBytes = 46;

// A record's header: the offset of its bytes in the low 42 bits, then the
// lengths of title (6 bits), sender, date, number and tag (4 bits each).
constexpr int kOffsetBits = 42;
constexpr uint64_t kOffsetMask = (uint64_t{1} << kOffsetBits) - 1;
// The order title, sender, date, number, tag is shared with the arrays in record and push_back;
// all three must change together.
constexpr int kLengthShift[5] = {kOffsetBits, 48, 52, 56, 60};
constexpr uint64_t kLengthMask[5] = {0x3F, 0xF, 0xF, 0xF, 0xF};

// The bytes of a field up to its last non-NUL one. Most fields are short:
// their NULs are skipped a word at a time.
template <size_t N>
size_t kept_length(const char (&field)[N]) {
  size_t n = N;
  // For a 9-byte field holding "ABC" the first word covers bytes 1 to 8 and is not zero, so the
  // byte loop takes n from 9 to 3. An empty field drops to 1 here, then to 0.
  for (uint64_t word = 0; n >= sizeof word; n -= sizeof word) {
    std::memcpy(&word, field + n - sizeof word, sizeof word);
    if (word != 0) break;
  }
  while (n > 0 && field[n - 1] == '\0') --n;
  return n;
}

size_t field_length(uint64_t header, int k) { return (header >> kLengthShift[k]) & kLengthMask[k]; }

size_t record_bytes(uint64_t header) {
  size_t total = 0;
  for (int k = 0; k < 5; ++k) total += field_length(header, k);
  return total;
}

}  // namespace

LogMessage MessageTable::record(size_t n) const {
  LogMessage m;
  const uint64_t h = header(n);
  // An empty record has an offset too, but its block may not exist: the constructor adds entry 0
  // before there is a byte block.
  if (record_bytes(h) == 0) return m;
  const uint64_t offset = h & kOffsetMask;
  const char* at = bytes_[offset / kBytesPerBlock].get() + offset % kBytesPerBlock;
  char* const fields[5] = {m.title, m.sender, m.date, m.number, m.tag};
  for (int k = 0; k < 5; ++k) {
    const size_t length = field_length(h, k);
    std::memcpy(fields[k], at, length);
    at += length;
  }
  return m;
}

void MessageTable::push_back(const LogMessage& m) {
  const char* const fields[5] = {m.title, m.sender, m.date, m.number, m.tag};
  const size_t lengths[5] = {kept_length(m.title), kept_length(m.sender), kept_length(m.date),
                             kept_length(m.number), kept_length(m.tag)};
  size_t total = 0;
  for (size_t length : lengths) total += length;
  if (total > 0) {
    // With end_ at 65530 and 20 bytes to store, end_ moves on 6 bytes to 65536 and the record
    // starts block 1. Blocks are separate allocations, so no record may run across two.
    if (end_ % kBytesPerBlock + total > kBytesPerBlock) end_ += kBytesPerBlock - end_ % kBytesPerBlock;
    const size_t block = end_ / kBytesPerBlock;
    if (block == bytes_.size()) bytes_.emplace_back(new char[kBytesPerBlock]);
    char* at = bytes_[block].get() + end_ % kBytesPerBlock;
    for (int k = 0; k < 5; ++k) {
      std::memcpy(at, fields[k], lengths[k]);
      at += lengths[k];
    }
  }
  // The offset is stored even when the record is empty, because truncate takes end_ from it.
  uint64_t h = end_;
  for (int k = 0; k < 5; ++k) h |= static_cast<uint64_t>(lengths[k]) << kLengthShift[k];
  end_ += total;
  if (count_ / kHeadersPerBlock == headers_.size()) headers_.emplace_back(new uint64_t[kHeadersPerBlock]);
  headers_[count_ / kHeadersPerBlock][count_ % kHeadersPerBlock] = h;
  ++count_;
}

void MessageTable::truncate(size_t n) {
  if (n >= count_) return;
  count_ = n;
  end_ = 0;
  if (n > 0) {
    const uint64_t h = header(n - 1);
    end_ = (h & kOffsetMask) + record_bytes(h);
  }
}

void MessageTable::release() {
  headers_.clear();
  headers_.shrink_to_fit();
  bytes_.clear();
  bytes_.shrink_to_fit();
  count_ = 0;
  end_ = 0;
  push_back(LogMessage{});
}

size_t MessageTable::held_bytes() const {
  return headers_.size() * kHeadersPerBlock * sizeof(uint64_t) + bytes_.size() * kBytesPerBlock;
}

std::string_view mail_header_date(std::string_view header_line) {
  return line_field(header_line, 18, kFieldBytes);
}

void mail_sender_fields(std::string_view sender_line, LogMessage& message) {
  std::string_view body = line_body(sender_line);
  size_t marker = sender_marker_at(body);
  if (marker == std::string_view::npos) return;
  // With the marker at byte 10 the sender is bytes 18 to 25 and the number starts at byte 32.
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
  // Without a '/' slash is npos, which is not below 8, so up to 8 bytes are taken. In " 123/456"
  // slash is 3 and the number is "123".
  std::string_view number = rest.substr(0, slash < kFieldBytes ? slash : kFieldBytes);
  pc98::sjis_fit(message.number, number);
  static const char* space = dos::sj("　");
  // The position counts from body, not rest. The full-width space takes two bytes in Shift-JIS,
  // hence the tag at at + 2.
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

#include "logs/haiku_entry.h"

#include <algorithm>
#include <cstring>

#include "logs/log_lines.h"
#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kHaikuTextBytes = 54;
constexpr size_t kPenNameBytes = 10;
constexpr size_t kShortestHaiku = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_space_unit(std::string_view line, size_t at) {
  return at + 1 < line.size() && line[at] == '\x81' && line[at + 1] == '\x40';
}

// Copies two-byte units of `line` from `at` while the field holds fewer
// than `limit` bytes, up to the line's end (where a unit may be one byte);
// `stop_at_space` ends the field after a full-width space, passed over.
// The units follow each other, so the field is one run of the line.
size_t copy_units(std::string_view line, size_t& at, char* field, size_t limit, bool stop_at_space) {
  const size_t from = at;
  if (from >= line.size()) return 0;
  while (at < line.size() && at - from < limit) {
    if (stop_at_space && is_space_unit(line, at)) {
      std::memcpy(field, line.data() + from, at - from);
      at += 2;
      return at - 2 - from;
    }
    at += 2;
  }
  const size_t n = std::min(at, line.size()) - from;
  std::memcpy(field, line.data() + from, n);
  return n;
}

}  // namespace

bool read_haiku_line(std::string_view line, HaikuEntry& entry) {
  line = line_body(line);
  // A NUL ends the bytes as it ends the read buffer.
  const size_t end = line.find('\0');
  if (end != std::string_view::npos) line = line.substr(0, end);

  size_t at = 0;
  while (is_space_unit(line, at)) at += 2;
  size_t text = copy_units(line, at, entry.haiku_text, kHaikuTextBytes, true);
  while (is_space_unit(line, at)) at += 2;
  size_t pen = copy_units(line, at, entry.pen_name, kPenNameBytes, false);
  // A field that ends in a lead byte whose trail byte stayed behind would
  // make the entry's line one byte longer than every reader takes whole.
  text = pc98::sjis_cut({entry.haiku_text, text}, text);
  pen = pc98::sjis_cut({entry.pen_name, pen}, pen);
  entry.haiku_text[text] = '\0';
  entry.pen_name[pen] = '\0';
  return text > kShortestHaiku;
}

std::string month_name(std::string_view date) {
  if (date.size() < 5) return {};
  char year[2] = {date[0], date[1]};
  char month[2] = {date[3] == ' ' ? '0' : date[3], date[4]};
  if (!is_digit(year[0]) || !is_digit(year[1]) || !is_digit(month[0]) || !is_digit(month[1]))
    return {};
  static const std::string_view year_mark = dos::sj("年"), month_mark = dos::sj("月");
  std::string name(year, 2);
  name += year_mark;
  name.append(month, 2);
  name += month_mark;
  return name;
}

size_t put_extraction_line(const HaikuEntry& entry, char* out, std::string_view line_end) {
  static const std::string_view space = dos::sj("　"), open_bracket = dos::sj("【"),
                                close_bracket = dos::sj("】");
  static const std::string spaces = [] {
    std::string s;
    for (int i = 0; i < 31; ++i) s += space;
    return s;
  }();
  char* p = out;
  auto put = [&p](const char* bytes, size_t n) {
    std::memcpy(p, bytes, n);
    p += n;
  };
  const size_t text_bytes = std::strlen(entry.haiku_text);
  const size_t pen_bytes = std::strlen(entry.pen_name);
  put(entry.haiku_text, text_bytes);
  put(spaces.data(), (31 - text_bytes / 2) * space.size());
  put("   ", 3);
  put(open_bracket.data(), open_bracket.size());
  put(entry.pen_name, pen_bytes);
  put(spaces.data(), (5 - pen_bytes / 2) * space.size());
  put(close_bracket.data(), close_bracket.size());
  put(line_end.data(), line_end.size());
  return static_cast<size_t>(p - out);
}

std::string extraction_line(const HaikuEntry& entry) {
  char line[kExtractionLineBytes];
  return std::string(line, put_extraction_line(entry, line, "\n"));
}

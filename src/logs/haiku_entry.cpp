#include "logs/haiku_entry.h"

#include <cstring>

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace {

constexpr size_t kHaikuTextBytes = 54;
constexpr size_t kPenNameBytes = 10;
constexpr size_t kShortestHaiku = 16;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks a line in two-byte units; the line feed (or the end of the piece)
// ends every step, and a unit cut short by it is one byte.
struct UnitReader {
  std::string_view line;
  size_t at = 0;

  bool at_end() const { return at >= line.size(); }
  std::string_view unit() const { return line.substr(at, 2); }
  bool unit_is_space() const {
    std::string_view u = unit();
    return u.size() == 2 && u[0] == '\x81' && u[1] == '\x40';
  }
  void skip_spaces() {
    while (!at_end() && unit_is_space()) at += 2;
  }
};

// A field that ends in a lead byte whose trail byte stayed behind would
// make the entry's line one byte longer than every reader takes whole.
void drop_lone_lead_byte(std::string& field) {
  // Only a last byte that may be a lead byte needs the walk from the start.
  if (field.empty() || !pc98::is_sjis_lead(static_cast<uint8_t>(field.back()))) return;
  size_t last = 0;
  for (size_t i = 0; i < field.size(); i += pc98::sjis_char_length(field, i)) last = i;
  if (!field.empty() && last + 1 == field.size() && pc98::is_sjis_lead(static_cast<uint8_t>(field[last])))
    field.pop_back();
}

}  // namespace

bool read_haiku_line(std::string_view line, HaikuEntry& entry) {
  size_t end = line.find('\n');
  if (end != std::string_view::npos) line = line.substr(0, end);
  // A NUL ends the bytes as it ends the read buffer.
  end = line.find('\0');
  if (end != std::string_view::npos) line = line.substr(0, end);

  UnitReader in{line};
  std::string text, pen;
  in.skip_spaces();
  while (!in.at_end() && text.size() < kHaikuTextBytes) {
    if (in.unit_is_space()) {
      in.at += 2;
      break;
    }
    text += in.unit();
    in.at += 2;
  }
  in.skip_spaces();
  while (!in.at_end() && pen.size() < kPenNameBytes) {
    pen += in.unit();
    in.at += 2;
  }
  drop_lone_lead_byte(text);
  drop_lone_lead_byte(pen);
  std::memcpy(entry.haiku_text, text.data(), text.size());
  entry.haiku_text[text.size()] = '\0';
  std::memcpy(entry.pen_name, pen.data(), pen.size());
  entry.pen_name[pen.size()] = '\0';
  return text.size() > kShortestHaiku;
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

std::string extraction_line(const HaikuEntry& entry) {
  static const std::string_view space = dos::sj("　"), open_bracket = dos::sj("【"),
                                close_bracket = dos::sj("】");
  size_t text_bytes = std::strlen(entry.haiku_text);
  size_t pen_bytes = std::strlen(entry.pen_name);
  std::string line;
  line.reserve(84);
  line.append(entry.haiku_text, text_bytes);
  for (size_t i = text_bytes / 2; i < 31; ++i) line += space;
  line += "   ";
  line += open_bracket;
  line.append(entry.pen_name, pen_bytes);
  for (size_t i = pen_bytes / 2; i < 5; ++i) line += space;
  line += close_bracket;
  line += '\n';
  return line;
}

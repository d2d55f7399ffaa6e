/*
 * Turns month text such as 91年05月 into a Month and back. month_at is the one reader of that form:
 * month_of_name, month_of_header and parse_month_range each cut out their piece of text and hand
 * it over. The first and the last of them also check how many bytes were taken, so that unwanted
 * text after the month is refused. What does not fit gives nullopt.
 */
#include "find_tool/collection_month.h"

#include <cstdio>

#include "logs/collection_lines.h"
#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace find_tool {

namespace {

constexpr std::string_view kYear = "年";
constexpr std::string_view kMonth = "月";
constexpr std::string_view kRangeMark = "..";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits at text[i], at most `most` of them; their count in `n`.
int digits_at(std::string_view text, size_t i, size_t most, size_t& n) {
  int value = 0;
  for (n = 0; n < most && i + n < text.size() && is_digit(text[i + n]); ++n) value = value * 10 + (text[i + n] - '0');
  return value;
}

}  // namespace

std::optional<Month> month_at(std::string_view text, size_t* taken) {
  size_t year_digits = 0;
  int year = digits_at(text, 0, 4, year_digits);
  // Three digits are refused here; a fifth digit is left unread and then fails the test for 年.
  if (year_digits != 2 && year_digits != 4) return std::nullopt;
  size_t i = year_digits;
  if (text.substr(i, kYear.size()) != kYear) return std::nullopt;
  i += kYear.size();
  size_t month_digits = 0;
  const int month = digits_at(text, i, 2, month_digits);
  if (month_digits == 0 || month < 1 || month > 12) return std::nullopt;
  i += month_digits;
  if (text.substr(i, kMonth.size()) != kMonth) return std::nullopt;
  i += kMonth.size();
  // Only two-digit years are moved: 69 gives 1969, 68 gives 2068.
  if (year_digits == 2) year += year >= 69 ? 1900 : 2000;
  if (taken) *taken = i;
  return Month{year, month};
}

std::optional<Month> month_of_name(std::string_view path) {
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t taken = 0;
  const std::optional<Month> m = month_at(name, &taken);
  // For 91年05月.HIK, taken is 10 (two digits, three bytes of 年, two digits, three bytes of 月), so
  // name[10] has to be the dot.
  if (!m || taken >= name.size() || name[taken] != '.') return std::nullopt;
  // A second dot, as in 91年05月.old.HIK, means that more than a month stands before the extension.
  if (name.find('.', taken + 1) != std::string_view::npos) return std::nullopt;
  return m;
}

std::optional<Month> month_of_header(std::string_view line) {
  if (!is_header_line(line)) return std::nullopt;
  // The month name is at most 10 bytes of CP932 after the bracket; the rest
  // of the header may not convert, and need not.
  const std::string_view after = line.substr(2);
  const std::optional<std::string> head = dos::cp932_to_utf8(after.substr(0, pc98::sjis_cut(after, 12)));
  if (!head) return std::nullopt;
  // The bytes taken are not asked for: more of the header may follow the month.
  return month_at(*head);
}

std::string month_name(Month m) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d年%02d月", m.year % 100, m.month);
  return buffer;
}

std::optional<MonthRange> parse_month_range(std::string_view text) {
  const size_t mark = text.find(kRangeMark);
  // An empty part succeeds and leaves its end unset, which means open. Another part must be a
  // month to its last byte, so a second ".." is refused.
  auto one = [](std::string_view part, std::optional<Month>& into) {
    if (part.empty()) return true;
    size_t taken = 0;
    into = month_at(part, &taken);
    return into && taken == part.size();
  };
  MonthRange range;
  if (mark == std::string_view::npos) {
    if (!one(text, range.first) || !range.first) return std::nullopt;
    range.last = range.first;
    return range;
  }
  if (!one(text.substr(0, mark), range.first) || !one(text.substr(mark + kRangeMark.size()), range.last))
    return std::nullopt;
  // A bare ".." has both ends open and is refused.
  if (!range.first && !range.last) return std::nullopt;
  if (range.first && range.last && *range.last < *range.first) return std::nullopt;
  return range;
}

}  // namespace find_tool

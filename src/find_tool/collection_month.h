// The month of a collection, as its name or its header gives it
// (91年05月), and the months --month asks for.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace find_tool {

struct Month {
  int year = 0;   // in full: 91 is 1991, 05 is 2005
  int month = 0;  // 1..12
  auto operator<=>(const Month&) const = default;
};

// A month written "91年05月" (or "1991年5月") at the start of `utf8`, and
// the bytes it takes. Two-digit years are read as POSIX reads %y: 69..99
// in the 1900s, 00..68 in the 2000s.
std::optional<Month> month_at(std::string_view utf8, size_t* taken = nullptr);

// The month of a collection named like 91年05月.HIK (its file name, UTF-8,
// any folder before it): the name is a month name and nothing else.
std::optional<Month> month_of_name(std::string_view utf8_path);
// The month of a collection's header line (CP932): "【91年05月投句一覧】".
std::optional<Month> month_of_header(std::string_view cp932_line);

// The collection's own way of writing a month: 91年05月.
std::string month_name(Month m);

// A month, or a range of months "91年01月..91年06月" (either end may be
// left open: "..91年06月", "95年01月..").
struct MonthRange {
  std::optional<Month> first, last;
  bool contains(Month m) const { return (!first || *first <= m) && (!last || m <= *last); }
};
std::optional<MonthRange> parse_month_range(std::string_view utf8);

}  // namespace find_tool

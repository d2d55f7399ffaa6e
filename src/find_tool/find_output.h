// What the command writes for what it found: a line per haiku, a count or
// a name per file, plain, in colour, or as JSON (one object a line).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "find_tool/collection_month.h"
#include "find_tool/haiku_search.h"

namespace find_tool {

struct OutputStyle {
  bool json = false;
  bool color = false;  // grep's colours: names, line numbers, separators, matches
};

// A collection as the output names it: its path for showing (UTF-8) and
// its month when it has one.
struct ShownCollection {
  std::string name;
  std::optional<Month> month;
};

// 91年05月.HIK:14: 古池や蛙飛び込む水の音 【芭蕉】
// {"file":"91年05月.HIK","line":14,"month":"91年05月","haiku":"古池や蛙飛び込む水の音","pen":"芭蕉"}
void write_found(const OutputStyle& style, const ShownCollection& c, const Found& found, std::string& out);
// 91年05月.HIK:3    {"file":"91年05月.HIK","month":"91年05月","count":3}
void write_count(const OutputStyle& style, const ShownCollection& c, size_t count, std::string& out);
// 91年05月.HIK      {"file":"91年05月.HIK","month":"91年05月"}
void write_name(const OutputStyle& style, const ShownCollection& c, std::string& out);

}  // namespace find_tool

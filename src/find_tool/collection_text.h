// A collection's bytes as the search reads them: the text DOS text mode
// reads (up to the first end-of-file mark, without CRs), in lines, and the
// haiku and pen name of each haiku line.
#pragma once

#include <string>
#include <string_view>

namespace find_tool {

// The text of a collection file: its bytes up to the first end-of-file
// mark (0x1A). CRs are dropped as text mode drops them: those before a
// line feed by whoever splits the lines (cut_line_end), any others here,
// into `storage`, which the text then points into.
std::string_view collection_text(std::string_view file_bytes, std::string& storage);

// A line of that text without its line feed and the CR before it.
std::string_view cut_line_end(std::string_view line);

// The two parts of a haiku line (CP932), trimmed of the padding the program
// writes around them: the haiku before the pen name's 【, the pen name
// between it and 】. The pen name is empty on a line without 【.
struct HaikuParts {
  std::string_view haiku;
  std::string_view pen;
};
// False for the lines that hold no haiku: empty lines, the header, picture
// tags, page breaks, and lines of nothing but padding.
bool haiku_parts(std::string_view line, HaikuParts& out);

// The first of those tests alone: a line of a kind that holds a haiku (any
// line but an empty one, the header, a picture tag and a page break).
bool is_haiku_kind(std::string_view line);
// Where the pen name's 【 begins: the last 【 of the line; npos for none.
size_t pen_bracket(std::string_view line);

}  // namespace find_tool

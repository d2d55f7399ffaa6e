// The haiku of one collection that a search asks for: a text in the haiku,
// a pen name's beginning, or both, matched on whole characters.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "find_tool/collection_text.h"

namespace find_tool {

// What to look for, in CP932 (folded by fold_widths when `fold`).
struct Query {
  std::string text;  // in the haiku; empty: any haiku
  std::string pen;   // the pen name is it or begins with it; empty: any
  bool fold = false;
};

// A stretch of bytes of a haiku or pen name.
struct Span {
  size_t begin = 0, end = 0;
  bool operator==(const Span&) const = default;
};

struct Found {
  size_t line = 0;  // counted from 1
  HaikuParts parts;
  std::vector<Span> text_marks;  // every match of the text in the haiku (Detail::marks)
  Span pen_mark;                 // the part of the pen name that matched (Detail::marks)
};

// How much of each haiku found the caller reads.
enum class Detail {
  count,  // that it matches, no more: Found is left empty
  parts,  // its line number, haiku and pen name
  marks,  // and where the text and pen name matched
};

// Calls `on_found` for each haiku line of `text` (a collection_text) that
// matches, in order, until it returns false; returns how many it was
// called for.
size_t search_collection(std::string_view text, const Query& query, Detail detail,
                         const std::function<bool(const Found&)>& on_found);

}  // namespace find_tool

#include "find_tool/haiku_search.h"

#include <cstring>

#include "find_tool/byte_scan.h"
#include "find_tool/whole_char_match.h"
#include "find_tool/width_fold.h"
#include "platform/sjis_cells.h"

namespace find_tool {

namespace {

constexpr size_t npos = std::string_view::npos;

// Matching one line's haiku and pen name, as they are or folded.
class LineMatch {
 public:
  LineMatch(const Query& query, bool marks) : query_(query), marks_(marks) {}

  bool matches(const HaikuParts& parts, Found& found) {
    found.parts = parts;
    found.text_marks.clear();
    return query_.fold ? matches_folded(parts, found) : matches_plain(parts, found);
  }

 private:
  bool matches_plain(const HaikuParts& parts, Found& found) const {
    if (!parts.pen.starts_with(query_.pen)) return false;
    found.pen_mark = {0, query_.pen.size()};
    if (query_.text.empty()) return true;
    size_t at = find_whole_characters(parts.haiku, query_.text);
    if (at == npos) return false;
    if (marks_)
      for (; at != npos; at = find_whole_characters(parts.haiku, query_.text, at + query_.text.size()))
        found.text_marks.push_back({at, at + query_.text.size()});
    return true;
  }

  // In the folded text a character begins where its source changes.
  static bool begins(const FoldedText& f, size_t i) { return i == 0 || f.source[i] != f.source[i - 1]; }
  static bool ends(const FoldedText& f, size_t i) { return i == f.bytes.size() || begins(f, i); }

  bool matches_folded(const HaikuParts& parts, Found& found) {
    if (!query_.pen.empty()) {
      fold_widths(parts.pen, folded_);
      if (!folded_.bytes.starts_with(query_.pen) || !ends(folded_, query_.pen.size())) return false;
      found.pen_mark = {0, folded_.source[query_.pen.size()]};
    } else {
      found.pen_mark = {};
    }
    if (query_.text.empty()) return true;
    fold_widths(parts.haiku, folded_);
    const std::string_view text = folded_.bytes;
    const size_t n = query_.text.size();
    bool any = false;
    for (size_t at = find_bytes(text, query_.text); at != npos; at = find_bytes(text, query_.text, at + 1)) {
      if (!begins(folded_, at) || !ends(folded_, at + n)) continue;
      any = true;
      if (!marks_) break;
      found.text_marks.push_back({folded_.source[at], folded_.source[at + n]});
      at += n - 1;
    }
    return any;
  }

  const Query& query_;
  bool marks_;
  FoldedText folded_;
};

struct Lines {
  std::string_view text;
  size_t counted_to = 0;  // line feeds before here are counted
  size_t number = 1;      // of the line at counted_to

  size_t number_at(size_t line_start) {
    number += count_line_feeds(text.substr(counted_to, line_start - counted_to));
    counted_to = line_start;
    return number;
  }
  size_t end_of(size_t from) const {
    const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
  }
  size_t start_of(size_t at) const {
    const void* lf = at ? ::memrchr(text.data(), '\n', at) : nullptr;
    return lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) + 1 : 0;
  }
};

// Whether the text holds a space or a full-width space: the padding's
// characters, which a match in the padding would hold.
bool holds_padding(std::string_view cp932) {
  for (size_t i = 0; i < cp932.size(); i += pc98::sjis_char_length(cp932, i))
    if (cp932[i] == ' ' || cp932.substr(i, 2) == "\x81\x40") return true;
  return false;
}

// For a count: whether the line holds `needle` in its haiku, its first
// match on whole characters being at `hit` (any later one is further from
// the haiku). Without the padding's characters in it, a match before the
// pen name's bracket is one in the trimmed haiku, so neither the padding
// nor the pen name is read: the most a count of a common word costs.
bool haiku_holds(std::string_view line, std::string_view needle, size_t hit) {
  if (!is_haiku_kind(line)) return false;
  const size_t bracket = pen_bracket(line);
  const size_t end = bracket == npos ? line.size() : bracket;
  return hit + needle.size() <= end;
}

}  // namespace

size_t search_collection(std::string_view text, const Query& query, Detail detail,
                         const std::function<bool(const Found&)>& on_found) {
  LineMatch match(query, detail == Detail::marks);
  Lines lines{text};
  Found found;
  HaikuParts parts;
  size_t count = 0;
  // Without folding, the bytes looked for lead to the lines that may hold
  // them, and only those lines are read: most of a large archive is passed
  // at the speed of a byte search.
  const std::string_view needle = query.fold ? std::string_view() : !query.text.empty() ? query.text : query.pen;
  const bool quick = detail == Detail::count && !query.fold && query.pen.empty() && !needle.empty() &&
                     !holds_padding(needle);
  size_t from = 0;
  while (from < text.size()) {
    size_t start = from, hit = npos;
    if (!needle.empty()) {
      // A match inside other characters is passed over where it is found:
      // the look back for a character's beginning never crosses a line
      // feed, so the line need not be found for it.
      hit = find_whole_characters(text, needle, from);
      if (hit == npos) break;
      start = lines.start_of(hit);
    }
    const size_t end = lines.end_of(start);
    from = end + 1;
    const std::string_view line = cut_line_end(text.substr(start, end - start));
    if (quick ? !haiku_holds(line, needle, hit - start)
              : !haiku_parts(line, parts) || !match.matches(parts, found))
      continue;
    if (detail != Detail::count) found.line = lines.number_at(start);
    ++count;
    if (!on_found(found)) break;
  }
  return count;
}

}  // namespace find_tool

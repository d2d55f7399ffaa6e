// veldor-find's reading of a collection and its pattern over arbitrary
// bytes: the first byte says how long the pattern is and how it is used,
// the pattern follows (taken as typed UTF-8), the rest is the collection.
// Every haiku found is checked against a plain character-by-character
// search, a count must find what a full search finds, and what is written
// is UTF-8 with no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <optional>

#include "find_tool/collection_text.h"
#include "find_tool/find_output.h"
#include "find_tool/haiku_search.h"
#include "find_tool/pattern_text.h"
#include "find_tool/whole_char_match.h"
#include "find_tool/width_fold.h"
#include "platform/dos/codepage.h"
#include "platform/dos/utf8_text.h"
#include "platform/sjis_cells.h"

namespace {

using namespace find_tool;

void check(bool ok) {
  if (!ok) std::abort();
}

// Whether `needle` begins on some character of `text`, walking the
// characters one by one as the screen pairs them.
bool holds_by_walking(std::string_view text, std::string_view needle) {
  if (needle.empty()) return true;
  for (size_t i = 0; i < text.size(); i += pc98::sjis_char_length(text, i))
    if (text.substr(i).starts_with(needle)) return true;
  return false;
}

// The pattern's CP932 is whole characters: no lead byte left without its
// trail byte.
bool whole_characters(std::string_view cp932) {
  for (size_t i = 0; i < cp932.size(); i += pc98::sjis_char_length(cp932, i))
    if (pc98::is_sjis_lead(static_cast<uint8_t>(cp932[i])) && pc98::sjis_char_length(cp932, i) == 1) return false;
  return true;
}

bool within(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

void check_written(const std::string& out, bool json) {
  check(dos::Utf8Check().feed(out));
  // A tab is left as it is; JSON writes it escaped. An escape is only
  // that of a colour.
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    check(c == '\n' || static_cast<unsigned char>(c) >= 0x20 || (!json && c == '\t') ||
          (!json && c == '\33' && out.compare(i + 1, 1, "[") == 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const size_t pattern_size = control & 0x0F;
  if (size < 1 + pattern_size) return 0;
  const std::string_view typed(reinterpret_cast<const char*>(data + 1), pattern_size);
  const std::string_view file(reinterpret_cast<const char*>(data + 1 + pattern_size), size - 1 - pattern_size);
  const bool fold = control & 0x10, as_pen = control & 0x20;

  std::string error;
  const std::optional<std::string> cp932 = pattern_to_cp932(typed, error);
  check(cp932.has_value() != !error.empty());
  if (!cp932) return 0;
  check(whole_characters(*cp932) && dos::cp932_to_utf8(*cp932).has_value());

  Query query;
  query.fold = fold;
  (as_pen ? query.pen : query.text) = fold ? fold_widths(*cp932) : *cp932;
  std::string storage;
  const std::string_view text = collection_text(file, storage);
  check(text.find('\x1A') == std::string_view::npos);

  size_t last_line = 0;
  std::string out;
  const ShownCollection shown{"91年05月.HIK", Month{1991, 5}};
  const size_t found = search_collection(text, query, Detail::marks, [&](const Found& f) {
    check(f.line > last_line);
    last_line = f.line;
    check(within(f.parts.haiku, text) && within(f.parts.pen, text));
    const std::string_view haiku = f.parts.haiku, pen = f.parts.pen;
    if (!fold) {
      check(holds_by_walking(haiku, query.text));
      check(pen.starts_with(query.pen));
      for (const Span& m : f.text_marks)
        check(haiku.substr(m.begin, m.end - m.begin) == query.text && starts_character(haiku, m.begin));
    } else {
      check(holds_by_walking(fold_widths(haiku), query.text));
    }
    for (const Span& m : f.text_marks) check(m.begin < m.end && m.end <= haiku.size());
    check(f.pen_mark.end <= pen.size());
    for (const bool json : {false, true})
      for (const bool color : {false, true}) {
        out.clear();
        write_found(OutputStyle{json, color}, shown, f, out);
        check_written(out, json);
      }
    return true;
  });
  // A count takes the quick way where it can; it finds the same haiku.
  check(search_collection(text, query, Detail::count, [](const Found&) { return true; }) == found);

  // Every haiku line the search passes over holds no match.
  size_t by_lines = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    HaikuParts parts;
    if (haiku_parts(cut_line_end(text.substr(start, end - start)), parts)) {
      const std::string haiku = fold ? fold_widths(parts.haiku) : std::string(parts.haiku);
      const std::string pen = fold ? fold_widths(parts.pen) : std::string(parts.pen);
      if (holds_by_walking(haiku, query.text) && pen.starts_with(query.pen)) ++by_lines;
    }
    start = end + 1;
  }
  check(by_lines == found);
  return 0;
}

// The book's collection reader over arbitrary bytes: Shift-JIS or UTF-8,
// any line ends, end-of-file marks, tags and breaks anywhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "book/collection_reader.h"

namespace {

bool has_line_end(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  book::Month month;
  if (book::parse_collection(bytes, month) != book::ReadOutcome::read) {
    if (!month.entries.empty()) std::abort();
    return 0;
  }
  for (const book::Text* text : {&month.title}) {
    if (has_line_end(text->sjis) || text->utf8.empty() != text->sjis.empty()) std::abort();
  }
  for (const book::Entry& e : month.entries) {
    if (e.kind == book::EntryKind::page_break) {
      if (!e.text.sjis.empty() || !e.picture_name.empty()) std::abort();
      continue;
    }
    // A haiku has its text or its picture, and nothing of a line end.
    if (e.text.sjis.empty() && e.picture_name.empty()) std::abort();
    for (const book::Text* t : {&e.text, &e.pen})
      if (has_line_end(t->sjis) || has_line_end(t->utf8) || t->utf8.empty() != t->sjis.empty()) std::abort();
    if (has_line_end(e.picture_name) || e.picture != -1) std::abort();
    // Padding is trimmed.
    if (e.text.sjis.starts_with(' ') || e.text.sjis.ends_with(' ')) std::abort();
  }
  return 0;
}

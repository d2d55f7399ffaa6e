/*
 * Fills in the UTF-8 half of a Text from its Shift-JIS bytes, and derives a book's title from the
 * UTF-8 titles of its months.
 */
#include "book/book.h"

#include <optional>

#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"

namespace book {

Text text_of_sjis(std::string_view sjis) {
  Text text{std::string(sjis), {}};
  if (std::optional<std::string> utf8 = dos::cp932_to_utf8(sjis)) {
    text.utf8 = std::move(*utf8);
    return text;
  }
  // Character by character, so one stray byte costs only itself.
  for (size_t i = 0; i < sjis.size();) {
    // A length of zero would loop forever; substr cuts short one that runs past the end.
    const size_t n = pc98::sjis_char_length(sjis, i);
    const std::optional<std::string> one = dos::cp932_to_utf8(sjis.substr(i, n));
    text.utf8 += one ? *one : "〓";
    i += n;
  }
  return text;
}

std::string default_title(const Book& book) {
  // front() and back() need at least one month.
  if (book.months.empty()) return "";
  if (book.months.size() == 1) return book.months.front().title.utf8;
  return book.months.front().title.utf8 + "〜" + book.months.back().title.utf8;
}

}  // namespace book

#include "vertical/collection_page.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "logs/collection_lines.h"
#include "vertical/page_grid.h"
#include "vertical/page_lines.h"

namespace {

// A line up to and including its line feed, at most 80 bytes; a longer
// line comes in pieces.
constexpr int kLineBuffer = 81;

bool ends_collection_column(uint8_t lead, uint8_t trail) { return lead == 0x81 && is_closing_or_stop(trail); }

bool begins_with_full_width_space(const char* line) {
  return static_cast<uint8_t>(line[0]) == 0x81 && static_cast<uint8_t>(line[1]) == 0x40;
}

}  // namespace

const PlaceOptions kCollectionRules{true, ends_collection_column};

void build_collection_page(dos::File& file) {
  grid_clear();
  LayoutCursor cursor;
  char line[kLineBuffer];
  while (cursor.column >= kLastColumn) {
    const int64_t piece_start = file.tell();
    if (!read_page_line(file, line, kLineBuffer)) return;
    const std::string_view text(line);

    // Picture tags belong to the picture browser.
    if (is_picture_tag_line(text)) continue;

    if (is_break_line(text)) {
      if (cursor.column < kSpineColumn) return;  // the page ends after the marker
      cursor.column = kLeftHalfColumn;
      cursor.row = 0;
      continue;
    }

    if (place_empty_line(file, line, piece_start, cursor)) continue;

    // An indented line (a haiku) begins a column of its own.
    if (begins_with_full_width_space(line) && !at_half_top(cursor) && !cursor.fresh) next_column(cursor);

    const char* p = line;
    const PlaceResult result = place_line(cursor, p, kCollectionRules);
    if (result == PlaceResult::page_full) {
      if (*p != '\0') give_back_unconsumed(file, piece_start, static_cast<size_t>(p - line));
      return;
    }
  }
}

void for_each_collection_page(dos::File& file, const std::function<void(int64_t start)>& page) {
  // Blank pages wait for a page with text after them. A text that ends
  // where a page fills leaves the end of the file to one more, blank, page:
  // that one is no page, but blank pages between markers are.
  std::vector<int64_t> blanks;
  bool shown = false;
  while (!file.eof()) {
    const int64_t start = file.tell();
    build_collection_page(file);
    if (grid_is_blank()) {
      blanks.push_back(start);
    } else {
      if (!blanks.empty()) {
        const PageGrid text = page_grid;
        grid_clear();
        for (const int64_t blank : blanks) page(blank);
        blanks.clear();
        page_grid = text;
      }
      page(start);
      shown = true;
    }
    // A page that read nothing and did not reach the end met a read error.
    if (file.error() || (!file.eof() && file.tell() == start)) break;
  }
  // Nothing in the collection: still its one page.
  if (!shown && !blanks.empty()) {
    grid_clear();
    page(blanks.front());
  }
}

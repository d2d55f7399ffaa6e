#include "vertical/message_page.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "logs/log_lines.h"
#include "vertical/page_grid.h"
#include "vertical/page_lines.h"

bool page_more = true;

namespace {

// A line up to and including its line feed, at most 1023 bytes; a longer
// line comes in pieces.
constexpr int kLineBuffer = 1024;

// A sentence that ends with 」, 』 or 。 at the line's end ends its column.
bool ends_message_column(uint8_t lead, uint8_t trail) {
  return lead == 0x81 && (trail == 0x76 || trail == 0x78 || trail == 0x42);
}

// Indentation means nothing in running text: half- and full-width spaces
// at the start of a line are dropped.
const char* skip_leading_blanks(const char* p) {
  for (;;) {
    if (p[0] == ' ') {
      ++p;
    } else if (static_cast<uint8_t>(p[0]) == 0x81 && static_cast<uint8_t>(p[1]) == 0x40) {
      p += 2;
    } else {
      return p;
    }
  }
}

// The lines at which the message ends, the line itself not shown.
bool ends_message(std::string_view line) {
  return is_board_title_line_with(line, '-') || is_mail_header_line(line) || is_sig_name_line(line) ||
         is_command_line(line);
}

}  // namespace

const PlaceOptions kMessageRules{false, ends_message_column};

void message_page_reset() { page_more = true; }

namespace {

void build_page(dos::File& log) {
  grid_clear();
  LayoutCursor cursor;
  char line[kLineBuffer];
  char next[kLineBuffer];
  while (cursor.column >= kLastColumn) {
    // The number line of the next board message stands right before its
    // title: a title line in the '/' form ends the message one line early.
    const int64_t piece_start = log.tell();
    if (read_page_line(log, line, kLineBuffer) && read_page_line(log, next, kLineBuffer) &&
        is_board_title_line_with(next, '/')) {
      page_more = false;
      return;
    }
    log.seek(piece_start, SEEK_SET);
    // The end of the file, or a read error, ends the message.
    if (!read_page_line(log, line, kLineBuffer)) {
      page_more = false;
      return;
    }
    const std::string_view text(line, std::strlen(line));
    if (ends_message(text)) {
      page_more = false;
      return;
    }
    if (is_command_prompt(text)) continue;

    if (place_empty_line(log, line, piece_start, cursor)) continue;

    const char* p = skip_leading_blanks(line);
    const PlaceResult result = place_line(cursor, p, kMessageRules);
    if (result == PlaceResult::page_full) {
      if (*p != '\0') {
        give_back_unconsumed(log, piece_start, static_cast<size_t>(p - line));
      } else if (log.eof()) {
        page_more = false;
      }
      return;
    }
  }
}

}  // namespace

void build_message_page(dos::File& log) {
  build_page(log);
  if (!page_more) return;
  // A full page. When nothing more of the message would be shown, it ends
  // here: a blank page that only finds the end is never offered.
  const int64_t next = log.tell();
  const PageGrid shown = page_grid;
  build_page(log);
  const bool only_the_end = !page_more && grid_is_blank();
  page_more = !only_the_end;
  page_grid = shown;
  log.seek(next, SEEK_SET);
}

/*
 * Shows a text file as plain rows, after a scan that both looks for message headers and records
 * where each line starts. The positions go into the shared position_table, and later reads seek
 * through it, so drawing works only after the scan has filled it. From then on the state is one
 * number, the line on row 2: a key either scrolls by one row and draws the single exposed line, or
 * redraws the screen.
 */
#include "reading/plain_viewer.h"

#include <cstring>
#include <string>
#include <string_view>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/text_blocks.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "logs/log_lines.h"
#include "platform/dos/codepage.h"
#include "platform/sjis_cells.h"
#include "reading/log_keys.h"
#include "run_state/position_table.h"
#include "run_state/run_paths.h"

namespace {

constexpr int kLineBuffer = 81;
// Lines past this count are neither scanned nor shown, so the last line index is at most 999.
constexpr int kMaxLines = 1000;
// Rows 2-24, between the title on row 1 and the key help on row 25.
constexpr int kScreenLines = 23;
constexpr int kEndOfLineMark = 0x1F;
constexpr size_t kRowCells = 80;

void read_line_at(dos::File& file, int n, char* buffer) {
  file.seek(position_table[static_cast<size_t>(n)], SEEK_SET);
  if (!file.gets(buffer, kLineBuffer)) buffer[0] = '\0';
}

// Stores the positions of the lines; true when one is a message header.
bool scan(dos::File& file, int& last) {
  position_table_reserve(0);
  char buffer[kLineBuffer];
  int n = 0;
  while (!file.eof() && !file.error() && n < kMaxLines) {
    position_table[static_cast<size_t>(n)] = file.tell();
    // A failed read still counts as a line, an empty one; emptying the buffer keeps the header
    // tests off the previous line's text.
    if (!file.gets(buffer, kLineBuffer)) buffer[0] = '\0';
    std::string_view line(buffer, std::strlen(buffer));
    if (is_mail_header_line(line) || is_board_title_line(line)) return true;
    ++n;
  }
  // -1 when no line was read; the drawing loop and the scroll tests then do nothing.
  last = n - 1;
  return false;
}

// The path in at most `cells` cells: whole when it fits, else "…" and the
// longest tail that fits, so the file name at its end stays in view. A
// Shift-JIS byte takes one cell; the cut keeps two-byte characters whole.
std::string path_in_cells(const std::string& path, size_t cells) {
  if (path.size() <= cells) return path;
  const std::string ellipsis = dos::sj("…");
  const size_t room = cells > ellipsis.size() ? cells - ellipsis.size() : 0;
  return ellipsis + path.substr(pc98::sjis_tail(path, room));
}

// Row 1: the chosen file, shortened so the title never runs into row 2.
void draw_title() {
  const std::string before = dos::sj("ﾌｧｲﾙ名：");
  const std::string after = dos::sj("  このﾌｧｲﾙにﾛｸﾞﾒｯｾｰｼﾞはありません");
  // The fixed texts take 8 and 33 bytes, which leaves 39 for the path: a 50-byte path becomes the
  // two-byte "…" and its last 37 bytes, or 36 if the cut would split a character.
  const std::string path = path_in_cells(chosen_path, kRowCells - before.size() - after.size());
  text_printf_at(1, 1, "%s%s%s", before.c_str(), path.c_str(), after.c_str());
}

}  // namespace

void plain_viewer_line(int k, LineMarks line_marks, const char* line) {
  size_t n = std::strlen(line);
  text_locate(1, 2 + k);
  if (n > 0 && line[n - 1] == '\n') {
    std::string text(line, n - 1);
    text_puts(text.c_str());
    if (line_marks == LineMarks::shown) {
      text_set_color(kColourMessage);
      text_putc(kEndOfLineMark);
    } else {
      // Space redraws without clearing the rows, so this blank is what removes a mark drawn
      // earlier.
      text_putc(' ');
    }
  } else {
    text_puts(line);
  }
  text_set_color(kColourNormal);
}

// Does not clear the rows first, and needs a buffer of at least kLineBuffer bytes.
void plain_viewer_screen(dos::File& file, int first, int last, LineMarks line_marks, char* buffer) {
  for (int k = 0; k < kScreenLines && first + k <= last; ++k) {
    read_line_at(file, first + k, buffer);
    plain_viewer_line(k, line_marks, buffer);
  }
}

int plain_viewer(dos::File& file) {
  int last = 0;
  if (scan(file, last)) return 2;

  text_clear();
  lio_cls();
  text_set_color(kColourTitleGreen);
  text_locate(1, 1);
  text_spaces(80);
  draw_title();
  text_locate(1, 25);
  text_spaces(80);
  text_locate(12, 25);
  text_puts(dos::sj("Rup/Rdown：1画面ｽｸﾛｰﾙ       ↑↓：1行ｽｸﾛｰﾙ     　CR：戻る"));
  text_set_color(kColourNormal);

  char buffer[kLineBuffer];
  int top = 0;  // the line on row 2
  LineMarks line_marks = LineMarks::shown;
  plain_viewer_screen(file, top, last, line_marks, buffer);
  const ScreenKeys keys(kPlainViewerKeys);
  for (;;) {
    int key = read_key();
    if (key == kKeyUp) {
      if (top > 0) {
        text_scroll_rect(1, 2, 80, 24, 1);
        text_clear_rect(1, 2, 80, 2);
        --top;
        read_line_at(file, top, buffer);
        plain_viewer_line(0, line_marks, buffer);
      }
    } else if (key == kKeyDown) {
      if (last >= top + kScreenLines) {
        text_scroll_rect(1, 2, 80, 24, -1);
        text_clear_rect(1, 24, 80, 24);
        read_line_at(file, top + kScreenLines, buffer);
        plain_viewer_line(kScreenLines - 1, line_marks, buffer);
        ++top;
      }
    } else if (key == kKeyRollUp) {
      if (last >= top + kScreenLines) {
        top += kScreenLines;
        if (top > last) top = last;
        // Lines overwrite only the cells they fill, so longer old lines would show through.
        text_clear_rect(1, 2, 80, 24);
        plain_viewer_screen(file, top, last, line_marks, buffer);
      }
    } else if (key == kKeyRollDown) {
      if (top > 0) {
        top -= kScreenLines;
        if (top < 0) top = 0;
        text_clear_rect(1, 2, 80, 24);
        plain_viewer_screen(file, top, last, line_marks, buffer);
      }
    } else if (key == kKeySpace) {
      line_marks = line_marks == LineMarks::shown ? LineMarks::hidden : LineMarks::shown;
      plain_viewer_screen(file, top, last, line_marks, buffer);
    } else if (key == kKeyReturn) {
      file.close();
      return 0;
    }
  }
}

#include "vertical/column_clip.h"

#include <string>

#include "console/colour_codes.h"
#include "console/folder_guard.h"
#include "console/keyboard.h"
#include "console/text_blocks.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "platform/dos/codepage.h"
#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/work_file.h"
#include "platform/machine.h"
#include "vertical/clip_text.h"
#include "vertical/color_settings.h"
#include "vertical/page_grid.h"
#include "vertical/vertical_keys.h"

namespace {

constexpr int kRow = 25;
constexpr int kTopRow = 3;
constexpr int kBottomRow = 23;
constexpr int kRightmost = 72;  // text column of the first column's left half
constexpr int kLeftmost = 9;
constexpr const char* kClipFile = "VELDOR.CUT";

// One column to the left and to the right, across the spine.
int column_left(int x) { return x - 3 == 42 ? 36 : (x - 3 < kLeftmost ? kLeftmost : x - 3); }
int column_right(int x) { return x + 3 == 39 ? 45 : (x + 3 > kRightmost ? kRightmost : x + 3); }

void clear_row() {
  text_set_color(kColourNormal);
  text_locate(1, kRow);
  text_spaces(80);
}

void paint_column(int x, int code) { text_paint_rect(x, kTopRow, x + 1, kBottomRow, code); }

// The columns from `first` leftwards to `last`, read back from the screen.
std::string clipped_lines(int first, int last) {
  std::string lines;
  for (int x = first;; x = column_left(x)) {
    for (int row = kTopRow; row <= kBottomRow; ++row) {
      char cell[8] = "  ";
      text_read(x, row, 2, cell);
      if (cell[1] == '\0') cell[1] = ' ';
      horizontal_form(cell);
      lines.append(cell, 2);
    }
    lines += '\n';
    if (x == last) break;
  }
  return lines;
}

// Adds the lines to the clip file as one whole: the old clips and the new
// go to a work file that then takes the clip file's name, so a full disk
// never leaves half a clip behind.
bool append_clip(const std::string& lines) {
  const FolderGuard guard;
  if (!guard.held()) return false;
  dos::WorkFile work;
  if (!work.open(kClipFile, "wb")) return false;
  bool ok = true;
  dos::File old;
  switch (dos::look_up(kClipFile)) {
    case dos::Lookup::found: {
      dos::FileIdentity read;
      ok = old.open(kClipFile, "rb") && old.identity(read);
      char buffer[8192];
      size_t n;
      while (ok && (n = old.read(buffer, 1, sizeof buffer)) > 0) ok = work.file().write(buffer, 1, n) == n;
      ok = ok && !old.error();
      old.close();
      work.expect(read);
      break;
    }
    case dos::Lookup::absent:
      work.expect_absent();
      break;
    case dos::Lookup::failed:
      ok = false;  // there but unreadable: never replace the old clips with less
      break;
  }
  // The new lines in text mode: each ends with CR LF.
  std::string text;
  for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ok = ok && work.file().write(text.data(), 1, text.size()) == text.size();
  return work.commit(ok);
}

}  // namespace

bool cut_columns() {
  const ScreenKeys keys(kColumnClipKeys);
  clear_row();
  text_puts_at(1, kRow, dos::sj(" 切抜きをする　　の行にカーソルを合わせリターンキーを押してください  ESC:中止 "));
  text_set_color(kColourCyan);
  text_puts_at(14, kRow, dos::sj("先頭"));
  text_set_color(kColourNormal);
  text_cursor(2);

  int x = kRightmost;
  for (;;) {
    region_locate(x, kTopRow);
    const int key = read_key();
    if (key == kKeyRight || key == kKeyDown) {
      x = column_right(x);
    } else if (key == kKeyLeft || key == kKeyUp) {
      x = column_left(x);
    } else if (key == kKeyEsc) {
      text_cursor(1);
      text_locate(1, kRow);
      text_spaces(78);
      return true;
    } else if (key == kKeyReturn) {
      break;
    }
  }

  text_set_color(kColourGreen);
  text_puts_at(14, kRow, dos::sj("最後"));
  const int text_colour = page_text_colour();
  int y = x;
  for (;;) {
    region_locate(y, kTopRow);
    paint_column(y, kColourReverse | text_colour);
    const int key = read_key();
    if (key == kKeyLeft || key == kKeyUp) {
      y = column_left(y);
    } else if (key == kKeyRight || key == kKeyDown) {
      if (y != x) {
        paint_column(y, text_colour);
        y = column_right(y);
      }
    } else if (key == kKeyEsc) {
      text_cursor(1);
      clear_row();
      return true;
    } else if (key == kKeyReturn) {
      break;
    }
  }

  text_cursor(1);
  clear_row();
  const std::string lines = clipped_lines(x, y);
  if (!append_clip(lines)) return false;
  // Also for pasting elsewhere; the file stays the clip's own record.
  pc98::machine().offer_clipboard(clip_text(lines));
  return true;
}

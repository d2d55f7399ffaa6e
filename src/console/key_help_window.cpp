#include "console/key_help_window.h"

#include <algorithm>
#include <cstring>

#include "console/colour_codes.h"
#include "console/screen_cursor.h"
#include "console/screen_keys.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "platform/dos/codepage.h"
#include "platform/machine.h"

namespace {

constexpr const char* kFooter = "何かキーを押すと戻ります";
constexpr int kKeysGap = 2;  // between the keys and what they do
constexpr int kRightColumn = 77;  // the window ends just inside the book

// Shift-JIS bytes are cells: a double-width character is two of each.
int cells(const char* utf8) { return static_cast<int>(std::strlen(dos::sj(utf8))); }

void put_at(int x, int y, const char* utf8) {
  text_locate(x, y);
  text_puts(dos::sj(utf8));
}

// Everything the window changes, so that the screen beneath comes back
// dot for dot and cell for cell, with its cursors and its colour.
struct ScreenBeneath {
  pc98::TextVram text;
  pc98::Crt crt;
  pc98::WorkBytes work;
  decltype(pc98::GraphicScreen::planes) planes;
  ScreenCursor cursor;
  TextRegion region;

  ScreenBeneath()
      : text(pc98::machine().text),
        crt(pc98::machine().crt),
        work(pc98::machine().work),
        planes(pc98::machine().graphics.planes),
        cursor(screen_cursor),
        region(current_region) {}
  void put_back() const {
    auto& m = pc98::machine();
    m.text = text;
    m.crt = crt;
    m.work = work;
    m.graphics.planes = planes;
    screen_cursor = cursor;
    current_region = region;
  }
};

int luma(uint16_t grb) { return 4 * ((grb >> 8) & 15) + 2 * ((grb >> 4) & 15) + (grb & 15); }  // 0-105

// Whether most of the graphics under the cells are light. The graphics
// show through the characters of a reversed cell, so a light page beneath
// wants a black window and a dark one a white window.
bool light_beneath(int left, int top, int right, int bottom) {
  const auto& g = pc98::machine().graphics;
  long light = 0, dark = 0;
  for (int y = (top - 1) * 16; y < bottom * 16; ++y)
    for (int x = (left - 1) * 8; x < right * 8; ++x)
      (luma(g.palette[static_cast<size_t>(g.dot(x, y))]) > 52 ? light : dark) += 1;
  return light > dark;
}

// Through those characters the picture beneath would show in pieces, so
// under the window it is made one colour: the lightest of the palette
// under a black window, the darkest under a white one.
void cover_graphics(int left, int top, int right, int bottom, bool light) {
  auto& g = pc98::machine().graphics;
  const int colours = g.has_intensity_plane ? 16 : 8;
  int chosen = 0;
  for (int c = 1; c < colours; ++c) {
    const int l = luma(g.palette[static_cast<size_t>(c)]);
    const int best = luma(g.palette[static_cast<size_t>(chosen)]);
    if (light ? l > best : l < best) chosen = c;
  }
  const int row_dots = pc98::kGraphicHeight / pc98::machine().crt.rows();
  for (int y = (top - 1) * row_dots; y < bottom * row_dots; ++y)
    for (int p = 0; p < 4; ++p)
      std::memset(&g.plane_byte(static_cast<pc98::Plane>(p), y * pc98::kPlaneStride + left - 1),
                  (chosen >> p) & 1 ? 0xFF : 0x00, static_cast<size_t>(right - left + 1));
}

// A band window as the dialogs have, over the right page, where the book's
// frame and the list panel are plain. The title on the first row, the keys
// below it, how to close it on the last.
void draw_page(const KeyPage& page) {
  int keys_width = 0, what_width = 0;
  for (const KeyLine& line : page.lines) {
    keys_width = std::max(keys_width, cells(line.keys));
    what_width = std::max(what_width, cells(line.what));
  }
  const int inner = std::max({keys_width + kKeysGap + what_width, cells(page.title), cells(kFooter)});
  const int width = inner + 4;
  const int height = static_cast<int>(page.lines.size()) + 6;
  const int right = kRightColumn;
  const int left = right - width + 1;
  const int top = std::max(1, (text_rows - height) / 2 + 1);
  const int bottom = top + height - 1;

  const bool light = light_beneath(left + 1, top + 1, right - 1, bottom - 1);
  const int body = light ? kColourReverse | kColourBlack : kColourWindow;
  cover_graphics(left, top, right, bottom, light);
  blank_cut_halves(left, top, right, bottom);
  text_set_color(body);
  text_clear_rect(left, top, right, bottom);
  text_paint_rect(left, top, right, top, kColourBand);
  text_paint_rect(left, bottom, right, bottom, kColourBand);
  text_paint_rect(left, top, left, bottom, kColourBand);
  text_paint_rect(right, top, right, bottom, kColourBand);

  text_set_color(body);
  put_at(left + 2, top + 1, page.title);
  int row = top + 3;
  for (const KeyLine& line : page.lines) {
    put_at(left + 2, row, line.keys);
    put_at(left + 2 + keys_width + kKeysGap, row, line.what);
    ++row;
  }
  put_at(left + 2, bottom - 1, kFooter);
}

}  // namespace

void show_key_help() {
  const KeyPage* page = ScreenKeys::current();
  if (!page) return;
  auto& m = pc98::machine();
  const ScreenBeneath beneath;
  draw_page(*page);
  m.crt_cursor_hide();
  m.read_key();  // any key closes the window, F1 too, and goes no further
  beneath.put_back();
}

/*
 * Edits the page colours in place: a loop redraws the bottom row, loads the background into the
 * palette, waits for a key and writes the change straight into color_settings. A frame marks which
 * of the four fields the up and down keys change; left and right move it. Return ends the loop,
 * and no copy of the old values is kept, so an edit cannot be cancelled.
 */
#include "vertical/color_editor.h"

#include <cstdint>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "graphics/lio.h"
#include "platform/dos/codepage.h"
#include "vertical/color_settings.h"
#include "vertical/page_grid.h"
#include "vertical/vertical_keys.h"

namespace {

constexpr int kRow = 25;
constexpr int kFrameTop = 384;  // the dot rows of text row 25
constexpr int kFrameBottom = 399;
constexpr int kFrameColour = 5;
constexpr int kEraseColour = 0;
constexpr int kFieldCount = 4;
constexpr int kTextField = 3;

struct Field {
  int16_t* value;
  int maximum;
  // Ten dots left of the value's first digit: text column 32 begins at dot 248, so its frame
  // begins at 238.
  int frame_left;
};

Field field(int f) {
  switch (f) {
    case 0: return {&color_settings.background_red, 15, 238};
    case 1: return {&color_settings.background_green, 15, 270};
    case 2: return {&color_settings.background_blue, 15, 302};
    default: return {&color_settings.text_color, 7, 438};
  }
}

void draw_frame(int f, int colour) {
  const int left = field(f).frame_left;
  lio_line(left, kFrameTop, left + 26, kFrameBottom, colour, kBox);
}

void erase_frames() {
  for (int f = 0; f < kFieldCount; ++f) draw_frame(f, kEraseColour);
}

}  // namespace

void color_editor() {
  const ScreenKeys keys(kColorEditorKeys);
  int selected = 0;
  for (;;) {
    // The labels again each time: a value loaded from a hand-edited file may
    // be wider than its field, and its digits must not stay behind.
    text_set_color(kColourYellow);
    text_puts_at(1, kRow, dos::sj("                     背景色   R   G   B          文字色            CR:決定    "));
    page_show();
    lio_color2(10, background_palette_value());
    // The last key may have moved the selection, so all frames go before the selected one is
    // drawn.
    erase_frames();
    text_set_color(kColourRed);
    text_printf_at(32, kRow, "%2d", color_settings.background_red);
    text_set_color(kColourGreen);
    text_printf_at(36, kRow, "%2d", color_settings.background_green);
    text_set_color(kColourBlue);
    text_printf_at(40, kRow, "%2d", color_settings.background_blue);
    draw_frame(selected, kFrameColour);
    text_set_color(kColourNormal);
    text_printf_at(57, kRow, "%d", color_settings.text_color);

    const int key = read_key();
    const Field f = field(selected);
    // The sum is worked out as an int, so even 32767 loaded from the file cannot overflow before
    // it is cut to the maximum.
    if (key == kKeyUp) {
      *f.value = static_cast<int16_t>(*f.value + 1 > f.maximum ? f.maximum : *f.value + 1);
    } else if (key == kKeyDown) {
      *f.value = static_cast<int16_t>(*f.value - 1 < 0 ? 0 : *f.value - 1);
    } else if (key == kKeyLeft) {
      // The selection goes round: left of the first field is the text colour.
      selected = selected == 0 ? kTextField : selected - 1;
    } else if (key == kKeyRight) {
      selected = selected == kTextField ? 0 : selected + 1;
    } else if (key == kKeyReturn) {
      erase_frames();
      break;
    }
  }
  text_set_color(kColourNormal);
  text_locate(1, kRow);
  text_spaces(78);
}

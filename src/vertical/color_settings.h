// The colours of the vertical pages, the book's background and the text,
// kept between runs in VELDOR.DEF in the program's own directory.
#pragma once

#include <cstdint>

struct ColorSettings {
  int16_t background_red = 15;  // 0-15 each
  int16_t background_green = 14;
  int16_t background_blue = 12;
  int16_t text_color = 0;  // colour number 0-7
};

extern ColorSettings color_settings;

// The start values again (a new run).
void color_settings_reset();

// Reads VELDOR.DEF, writing it first from the values held when it is
// missing. A key the file does not hold keeps the value held before.
void color_settings_load();
// Writes VELDOR.DEF from the values held. False when it could not be
// written; an older file then stays as it was.
bool color_settings_save();

// Loads the 16 palette entries: the standard colours, and the page
// background in entry 10.
void palette_apply();
// The palette value of the background, each primary kept to 0-15.
uint16_t background_palette_value();
// The text colour as a plain colour number 0-7: 8-15 as their low three
// bits, as colour codes read them; anything else from a file edited by hand
// kept to 0-7, so no value may make the page blink or reverse.
int page_text_colour();

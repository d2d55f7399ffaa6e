// The colours of the vertical pages: the book's background and the text.
#pragma once

#include <cstdint>

struct ColorSettings {
  int16_t background_red = 15;    // 0-15 each
  int16_t background_green = 14;
  int16_t background_blue = 12;
  int16_t text_color = 0;         // colour number 0-7
};

extern ColorSettings color_settings;

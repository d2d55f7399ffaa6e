// The built-in pictures as image data, made at build time from the text
// pixmaps beside this file.
#pragma once

#include <cstdint>

struct BuiltinPicture {
  const uint8_t* data;  // the image buffer format of lio_put
  int length;
  const uint16_t* palette;  // 16 entries, 0xGRB
};

extern const BuiltinPicture picture_title_banner;
extern const BuiltinPicture picture_circle_banner;
extern const BuiltinPicture picture_poet;
extern const BuiltinPicture picture_poet_detail;
extern const BuiltinPicture picture_poet_dozing;
extern const BuiltinPicture picture_bubble;

// PNG files for the converter (libpng's simplified API).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/picture_file.h"

namespace picture_tool {

// 8-bit RGBA, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Any PNG of at most 64 million dots as RGBA; false with a message in
// `error`.
bool read_png(const std::string& path, RgbaImage& out, std::string& error);

// The picture as a 16-colour palette PNG, each palette value v (0-15) as
// v * 17, as VELDOR shows it; false with a message in `error`.
bool write_picture_png(const std::string& path, const PictureImage& picture, std::string& error);

}  // namespace picture_tool

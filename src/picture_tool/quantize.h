// Today's images reduced to a picture of 16 colours of 4 bits per primary,
// with libimagequant.
#pragma once

#include <string>

#include "picture_tool/png_file.h"
#include "pictures/picture_file.h"

namespace picture_tool {

// The image laid over black (its transparency has nowhere to go).
void flatten_on_black(RgbaImage& image);

// The image scaled down (area average, aspect kept) to fit 640x400; an
// image that fits stays as it is.
RgbaImage fit_to_screen(const RgbaImage& image);

// 16 colours, the palette held to 4 bits per primary by libimagequant
// itself, dithered unless `dither` is false. False with a message.
bool quantize_to_picture(const RgbaImage& image, bool dither, PictureImage& out, std::string& error);

}  // namespace picture_tool

// A picture of the book as the bytes of a 16-colour palette PNG, each
// palette value v (0-15) as v * 17, as VELDOR shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/picture_file.h"

namespace book_html {

// Empty when libpng fails or the picture is empty.
std::vector<uint8_t> picture_png(const PictureImage& picture);

}  // namespace book_html

/*
 * Packs a picture's palette indices two to a byte and has libpng encode them as a PNG in memory.
 * libpng passes each piece of its output to a callback that appends it to the result vector. The
 * calls keep the order libpng needs: write function, header, palette, rows, end.
 */
#include "book_html/picture_png.h"

#include <png.h>

namespace book_html {

namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void no_flush(png_structp) {}

}  // namespace

std::vector<uint8_t> picture_png(const PictureImage& picture) {
  std::vector<uint8_t> out;
  if (picture.width <= 0 || picture.height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back to this point, so the bytes gathered so far are
  // dropped and the caller gets an empty vector.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append, no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (size_t i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(picture.palette[i][0] * 17);
    palette[i].green = static_cast<png_byte>(picture.palette[i][1] * 17);
    palette[i].blue = static_cast<png_byte>(picture.palette[i][2] * 17);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // Two dots a byte, the first in the high half.
  const size_t width = static_cast<size_t>(picture.width);
  // Rounded up for odd widths: 5 dots take 3 bytes, the low half of the last staying zero.
  std::vector<png_byte> row((width + 1) / 2);
  for (int y = 0; y < picture.height; ++y) {
    // The buffer serves every row and the dots are ORed in, so the last row's dots would otherwise
    // show through.
    std::fill(row.begin(), row.end(), png_byte{0});
    for (size_t x = 0; x < width; ++x) {
      const auto dot = static_cast<png_byte>(picture.dots[static_cast<size_t>(y) * width + x] & 0x0F);
      row[x / 2] = static_cast<png_byte>(row[x / 2] | (x % 2 == 0 ? dot << 4 : dot));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace book_html

/*
 * Reads a PNG into RGBA bytes and writes a 16-colour picture back as a palette PNG, both through
 * libpng's simplified API. Reading goes in two steps, header first and dots second, so the size is
 * judged before the buffer is allocated. Writing builds a colour map from the palette and stores
 * the dots as indexes into it. Each way out after libpng has started frees its state, and a
 * failure returns false with the path at the head of `error`.
 */
#include "picture_tool/png_file.h"

#include <png.h>

#include <cstdio>

#include "render/compositor.h"

namespace picture_tool {

namespace {

// Far beyond what --fit is for, and a header that claims more would have
// the converter ask for gigabytes before it reads a single dot.
constexpr uint64_t kLargestImageDots = 8192ull * 8192ull;

}  // namespace

bool read_png(const std::string& path, RgbaImage& out, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  // Widened to 64 bits first, since the product of two 32-bit sides can wrap. 8192x8192 just
  // passes.
  if (static_cast<uint64_t>(image.width) * image.height > kLargestImageDots) {
    error = path + ": " + std::to_string(image.width) + "x" + std::to_string(image.height) +
            " dots is too large to convert";
    png_image_free(&image);
    return false;
  }
  // Set before the buffer is sized: PNG_IMAGE_SIZE goes by this format, 4 bytes a dot, and libpng
  // converts the file's own format to it.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  return true;
}

bool write_picture_png(const std::string& path, const PictureImage& picture, std::string& error) {
  uint8_t colourmap[16 * 3];
  for (size_t i = 0; i < 16; ++i) {
    const auto& p = picture.palette[i];
    // The entry is red, green, blue, but the packed value runs green, red, blue from the top: {15,
    // 8, 0} becomes 0x8F0.
    const uint16_t grb = static_cast<uint16_t>(((p[1] & 15) << 8) | ((p[0] & 15) << 4) | (p[2] & 15));
    const uint32_t rgb = render::palette_rgb(grb);
    colourmap[i * 3] = static_cast<uint8_t>(rgb >> 16);
    colourmap[i * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
    colourmap[i * 3 + 2] = static_cast<uint8_t>(rgb);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP;
  image.colormap_entries = 16;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, picture.dots.data(),
                                          static_cast<png_int_32>(picture.width), colourmap) != 0;
  if (!ok) {
    error = path + ": " + image.message;
    std::remove(path.c_str());
  }
  png_image_free(&image);
  return ok;
}

}  // namespace picture_tool

#include "render/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

namespace render {

bool write_png(const std::string& host_path, const Frame& frame, int scale) {
  if (scale < 1 || scale > kPngScaleMax) return false;
  if (frame.pixels.size() != static_cast<size_t>(kFrameWidth * kFrameHeight)) return false;
  const size_t width = static_cast<size_t>(kFrameWidth) * static_cast<size_t>(scale);
  const size_t height = static_cast<size_t>(kFrameHeight) * static_cast<size_t>(scale);
  std::vector<uint8_t> rgb;
  try {
    rgb.resize(width * height * 3);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t y = 0; y < height; ++y) {
    uint8_t* out = rgb.data() + y * width * 3;
    const uint32_t* in = frame.pixels.data() + (y / static_cast<size_t>(scale)) * kFrameWidth;
    for (size_t x = 0; x < width; ++x) {
      uint32_t p = in[x / static_cast<size_t>(scale)];
      *out++ = static_cast<uint8_t>(p >> 16);
      *out++ = static_cast<uint8_t>(p >> 8);
      *out++ = static_cast<uint8_t>(p);
    }
  }

  // The file is opened here, not by libpng, which removes whatever path it
  // failed to write: a device or a pipe named as the output is not ours to
  // remove, only a half-written picture is.
  std::FILE* file = std::fopen(host_path.c_str(), "wb");
  if (!file) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_stdio(&image, file, 0, rgb.data(), static_cast<png_int_32>(width * 3), nullptr) != 0;
  png_image_free(&image);
  ok = std::fclose(file) == 0 && ok;
  std::error_code error;
  if (!ok && std::filesystem::is_regular_file(host_path, error)) std::remove(host_path.c_str());
  return ok;
}

}  // namespace render

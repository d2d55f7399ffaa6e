#include "render/png_writer.h"

#include <png.h>

#include <cstdio>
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

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, host_path.c_str(), 0, rgb.data(),
                                    static_cast<png_int_32>(width * 3), nullptr) != 0;
  png_image_free(&image);
  if (!ok) std::remove(host_path.c_str());  // no half-written picture left behind
  return ok;
}

}  // namespace render

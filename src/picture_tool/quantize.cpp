/*
 * Turns an RGBA image into a 16-colour picture: transparency is blended into black, an oversized
 * image is shrunk by averaging, and libimagequant picks the palette and maps the dots. The
 * averaging gives a dot's colour the same weight whatever its alpha, so flattening has to come
 * first or the hidden colour of transparent dots would tint their neighbours. The quantiser takes
 * the image at the size it is given.
 */
#include "picture_tool/quantize.h"

#include <libimagequant.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace picture_tool {

namespace {

// These three deleters let unique_ptr release the libimagequant objects on every early return; the
// result goes first, then the image, then the attributes, in reverse order of creation.
struct AttrFree {
  void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageFree {
  void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultFree {
  void operator()(liq_result* r) const { liq_result_destroy(r); }
};

}  // namespace

void flatten_on_black(RgbaImage& image) {
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const unsigned alpha = image.rgba[i + 3];
    // Adding 127 rounds the division to the nearest value: 200 at alpha 128 gives 25727 / 255 =
    // 100. Alpha 255 leaves the colour unchanged and alpha 0 makes it 0.
    for (size_t c = 0; c < 3; ++c)
      image.rgba[i + c] = static_cast<uint8_t>((image.rgba[i + c] * alpha + 127) / 255);
    image.rgba[i + 3] = 255;
  }
}

RgbaImage fit_to_screen(const RgbaImage& image) {
  if (image.width <= kPictureMaxWidth && image.height <= kPictureMaxHeight) return image;
  // The larger of the two reductions, so both sides fit.
  const double scale = std::min(static_cast<double>(kPictureMaxWidth) / image.width,
                                static_cast<double>(kPictureMaxHeight) / image.height);
  RgbaImage out;
  // 1280x1024 has the ratios 0.5 and 0.390625; the smaller gives 500x400. The lower bound of 1
  // keeps a very flat or narrow image from losing a side altogether.
  out.width = std::clamp(static_cast<int>(image.width * scale), 1, kPictureMaxWidth);
  out.height = std::clamp(static_cast<int>(image.height * scale), 1, kPictureMaxHeight);
  out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);
  for (int oy = 0; oy < out.height; ++oy) {
    // Source rows y0 to y1 - 1 feed this output row. The end of one block is the start of the
    // next, so no row is skipped or counted twice: from 1024 rows to 400, row 0 takes 0-1 and row
    // 1 takes 2-4. The max keeps a block from being empty, which would make the divisor n zero.
    const int y0 = static_cast<int>(static_cast<int64_t>(oy) * image.height / out.height);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(oy + 1) * image.height / out.height));
    for (int ox = 0; ox < out.width; ++ox) {
      const int x0 = static_cast<int>(static_cast<int64_t>(ox) * image.width / out.width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(ox + 1) * image.width / out.width));
      uint64_t sum[4] = {};
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          for (size_t c = 0; c < 4; ++c)
            sum[c] += image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                  static_cast<size_t>(x)) * 4 + c];
      const uint64_t n = static_cast<uint64_t>(y1 - y0) * static_cast<uint64_t>(x1 - x0);
      uint8_t* px = &out.rgba[(static_cast<size_t>(oy) * static_cast<size_t>(out.width) +
                               static_cast<size_t>(ox)) * 4];
      // Half of n is added so that the average rounds to the nearest value.
      for (size_t c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

bool quantize_to_picture(const RgbaImage& image, bool dither, PictureImage& out, std::string& error) {
  std::unique_ptr<liq_attr, AttrFree> attr(liq_attr_create());
  if (!attr) {
    error = "libimagequant could not start";
    return false;
  }
  liq_set_max_colors(attr.get(), 16);
  // The low 4 bits of every primary go: what is left is the 4 bits a
  // palette register holds, chosen by the quantiser itself.
  liq_set_min_posterization(attr.get(), 4);
  std::unique_ptr<liq_image, ImageFree> liq_img(
      liq_image_create_rgba(attr.get(), image.rgba.data(), image.width, image.height, 0));
  if (!liq_img) {
    error = "libimagequant could not take the image";
    return false;
  }
  liq_result* raw = nullptr;
  if (liq_image_quantize(liq_img.get(), attr.get(), &raw) != LIQ_OK || !raw) {
    error = "libimagequant could not reduce the colours";
    return false;
  }
  std::unique_ptr<liq_result, ResultFree> result(raw);
  // Dithering is a setting of the result and takes effect in the remap, so it is set before the
  // dots are written.
  liq_set_dithering_level(result.get(), dither ? 1.0f : 0.0f);

  // Up to here a failure leaves `out` as the caller passed it.
  out = PictureImage{};
  out.width = image.width;
  out.height = image.height;
  out.dots.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  if (liq_write_remapped_image(result.get(), liq_img.get(), out.dots.data(), out.dots.size()) != LIQ_OK) {
    error = "libimagequant could not map the image";
    return false;
  }
  // Fetched after the remap, because libimagequant may still refine the palette while it maps the
  // dots.
  const liq_palette* palette = liq_get_palette(result.get());
  // With fewer than 16 colours the remaining entries stay black from the reset above.
  for (unsigned i = 0; i < palette->count && i < 16; ++i) {
    const liq_color& c = palette->entries[i];
    // Posterized to 4 bits: each primary is n * 17, n its high nibble.
    out.palette[i] = {static_cast<uint8_t>(c.r >> 4), static_cast<uint8_t>(c.g >> 4),
                      static_cast<uint8_t>(c.b >> 4)};
  }
  return true;
}

}  // namespace picture_tool

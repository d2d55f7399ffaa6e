/*
 * Cuts the scaled picture into bands one terminal cell high, finds those that differ from the last
 * picture and encodes runs of them through libsixel. update() asks band_changed for each row, then
 * passes neighbouring changed rows to encode as one image. Cell rows count scaled pixels, while
 * frames are compared in unscaled dot rows.
 */
#include "frontend/terminal/sixel_bands.h"

#include <sixel.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace frontend {

namespace {

int collect(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<size_t>(size));
  return 0;
}

}  // namespace

int SixelBands::cell_rows() const {
  // Rounds up, so a partly filled last row counts: 400 scaled lines on cells 18 high take 23 rows.
  return (render::kFrameHeight * scale_ + cell_height_ - 1) / cell_height_;
}

int SixelBands::first_dot_row(int cell_row) const {
  return std::min(render::kFrameHeight, cell_row * cell_height_ / scale_);
}

bool SixelBands::band_changed(const render::Frame& frame, int cell_row) const {
  if (!have_last_) return true;
  // Rounded down here and up below, so a dot row split between two bands marks both. With scale 2
  // and cells 17 high, dot row 8 belongs to bands 0 and 1.
  const int y0 = first_dot_row(cell_row);
  // The last scaled row of the band may come from the next dot row.
  const int y1 = std::min(render::kFrameHeight, ((cell_row + 1) * cell_height_ + scale_ - 1) / scale_);
  const auto from = frame.pixels.begin() + y0 * render::kFrameWidth;
  const auto to = frame.pixels.begin() + y1 * render::kFrameWidth;
  return !std::equal(from, to, last_.pixels.begin() + y0 * render::kFrameWidth);
}

std::string SixelBands::encode(const render::Frame& frame, int first, int end) const {
  const int width = render::kFrameWidth * scale_;
  const int top = first * cell_height_;
  const int bottom = std::min(render::kFrameHeight * scale_, end * cell_height_);
  const int height = bottom - top;
  // The picture has a few dozen colours at most: each band gets a palette
  // of its own, its dots the indices into it.
  std::map<uint32_t, int> index;
  std::vector<unsigned char> palette;
  std::vector<unsigned char> dots(static_cast<size_t>(width) * static_cast<size_t>(height));
  size_t at = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < render::kFrameWidth; ++x) {
      const uint32_t rgb = frame.at(x, y / scale_);
      // A new colour gets the current count as its index, which is also the position of its triple
      // in the palette.
      auto [it, fresh] = index.try_emplace(rgb, static_cast<int>(index.size()));
      if (fresh) {
        palette.push_back(static_cast<unsigned char>(rgb >> 16));
        palette.push_back(static_cast<unsigned char>(rgb >> 8));
        palette.push_back(static_cast<unsigned char>(rgb));
      }
      // Repeats each dot across; dividing y by scale_ above repeats the rows downwards.
      std::fill_n(dots.begin() + static_cast<std::ptrdiff_t>(at), scale_, static_cast<unsigned char>(it->second));
      at += static_cast<size_t>(scale_);
    }
  }
  std::string out;
  // The indices are single bytes, so more than 256 colours would wrap; the result is then empty.
  if (index.size() > 256) return out;  // never with the machine's colours
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_SUCCEEDED(sixel_output_new(&output, collect, &out, nullptr)) &&
      SIXEL_SUCCEEDED(sixel_dither_new(&dither, static_cast<int>(index.size()), nullptr))) {
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    if (SIXEL_FAILED(sixel_encode(dots.data(), width, height, 8, dither, output))) out.clear();
  }
  // Either may still be null if its creation failed or was not reached.
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  return out;
}

}  // namespace frontend

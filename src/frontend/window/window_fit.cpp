#include "frontend/window/window_fit.h"

#include <algorithm>

#include "frontend/window/window_options.h"
#include "render/compositor.h"

namespace frontend {

namespace {

constexpr int kW = render::kFrameWidth;
constexpr int kH = render::kFrameHeight;

// The largest whole factor that fits; 0 when not even the picture does.
int whole_factor(int width, int height) { return std::max(0, std::min(width / kW, height / kH)); }

// Whether factor k is at least 3/4 of the fitting scale, the smaller of
// width/640 and height/400.
bool fills_most(int k, int width, int height) {
  return 4 * k * kW >= 3 * width || 4 * k * kH >= 3 * height;
}

// The side that limits is filled; the other is the nearest whole number of
// pixels to the 8:5 shape, so that a window opened at a fitting size fits
// again at that same size.
PictureSize fitting_size(int width, int height) {
  if (width * kH <= height * kW) return {width, (2 * width * kH + kW) / (2 * kW)};
  return {(2 * height * kW + kH) / (2 * kH), height};
}

}  // namespace

PictureSize starting_window_size(int width, int height, int scale) {
  if (scale > 0) return {kW * scale, kH * scale};
  const PicturePlace p =
      place_picture(width - kDecorationWidth, height - kDecorationHeight, scale, false);
  return {p.width, p.height};
}

PicturePlace place_picture(int width, int height, int scale, bool whole_screen) {
  const int k = whole_factor(width, height);
  PictureSize size;
  if (k == 0) {
    size = {kW, kH};
  } else if (scale > 0) {
    const int n = std::min(scale, k);
    size = {kW * n, kH * n};
  } else if (scale == kScaleAutomatic && !whole_screen && fills_most(k, width, height)) {
    size = {kW * k, kH * k};
  } else {
    size = fitting_size(width, height);
  }
  return {std::max(0, (width - size.width) / 2), std::max(0, (height - size.height) / 2),
          size.width, size.height};
}

}  // namespace frontend

#include "frontend/window/window_fit.h"

#include <algorithm>

#include "render/compositor.h"

namespace frontend {

int scale_to_fit(int width, int height) {
  int fit = std::min((width - kDecorationWidth) / render::kFrameWidth,
                     (height - kDecorationHeight) / render::kFrameHeight);
  return std::clamp(fit, 1, kMaxWindowScale);
}

PicturePlace place_picture(int width, int height) {
  PicturePlace p;
  p.scale = std::max(1, std::min(width / render::kFrameWidth, height / render::kFrameHeight));
  p.x = std::max(0, (width - render::kFrameWidth * p.scale) / 2);
  p.y = std::max(0, (height - render::kFrameHeight * p.scale) / 2);
  return p;
}

}  // namespace frontend

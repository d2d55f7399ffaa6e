// A frame as a PNG file (libpng).
#pragma once

#include <string>

#include "render/compositor.h"

namespace render {

constexpr int kPngScaleMax = 8;

// Writes an RGB PNG of the frame to a host path, each dot as a scale x scale
// square (scale 1 to kPngScaleMax); false on failure, leaving no
// half-written file.
bool write_png(const std::string& host_path, const Frame& frame, int scale = 1);

}  // namespace render

// A frame as a PNG file (libpng).
#pragma once

#include <string>

#include "render/compositor.h"

namespace render {

// Writes an RGB PNG of the frame to a host path; false on failure.
bool write_png(const std::string& host_path, const Frame& frame, int scale = 1);

}  // namespace render

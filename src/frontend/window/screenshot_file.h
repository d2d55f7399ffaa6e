// Screenshot files in a directory: veldor-0001.png, veldor-0002.png, ...
#pragma once

#include <string>

namespace frontend {

// Creates the next free screenshot file in `dir` (never one that exists) and
// returns its path; "" when none can be created.
std::string reserve_screenshot_file(const std::string& dir);

}  // namespace frontend

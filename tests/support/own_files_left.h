// The program's own files (".veldor-" host names) a folder holds: none is
// left once an action is done, whatever happened to it.
#pragma once

#include <cstddef>
#include <filesystem>

inline size_t own_files_left(const std::filesystem::path& dir) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().starts_with(".veldor-");
  return n;
}

#include "frontend/window/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace frontend {

std::string reserve_screenshot_file(const std::string& dir) {
  std::string base = dir.empty() ? "." : dir;
  if (base.back() != '/') base += '/';
  for (int n = 1; n <= 9999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "veldor-%04d.png", n);
    std::string path = base + name;
    // O_EXCL: a file that is there, or appears meanwhile, is never touched.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      return path;
    }
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace frontend

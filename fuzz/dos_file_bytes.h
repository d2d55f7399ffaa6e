// A file's raw bytes read back through the DOS layer, for targets that
// check what was written.
#pragma once

#include <optional>
#include <string>

#include "platform/dos/file.h"

// Nothing when the file cannot be opened.
inline std::optional<std::string> dos_file_bytes(const char* name) {
  dos::File f;
  if (!f.open(name, "rb")) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (size_t n; (n = f.read(buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, n);
  return bytes;
}

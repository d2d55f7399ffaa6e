/*
 * Collects bytes up to a line feed, 80 bytes or EOF; a last line without line feed still counts.
 */
#include "tools/collection_line.h"

namespace {
constexpr size_t kLineBytes = 80;
}

bool read_collection_line(dos::File& file, std::string& line) {
  line.clear();
  while (line.size() < kLineBytes) {
    const int c = file.getc();
    if (c == EOF) break;
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  return !line.empty();
}

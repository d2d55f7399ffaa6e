// The haiku line reader, the month name and the extraction line layout
// over arbitrary bytes, taken line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "logs/haiku_entry.h"
#include "logs/log_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (!all.empty()) {
    size_t end = all.find('\n');
    std::string_view line = all.substr(0, end == std::string_view::npos ? all.size() : end + 1);
    all.remove_prefix(line.size());

    HaikuEntry entry;
    bool counts = read_haiku_line(line, entry);
    size_t text = std::strlen(entry.haiku_text), pen = std::strlen(entry.pen_name);
    if (text > 54 || pen > 10 || counts != (text > 16)) std::abort();
    std::string out = extraction_line(entry);
    if (out.back() != '\n' || out.size() != text + 2 * (31 - text / 2) + 5 + pen + 2 * (5 - pen / 2) + 3)
      std::abort();

    std::string month = month_name(line);
    if (!month.empty()) {
      if (month.size() != 8) std::abort();
      for (size_t i : {0u, 1u, 4u, 5u})
        if (month[i] < '0' || month[i] > '9') std::abort();
    }
    (void)is_mail_header_line(line);
    (void)is_board_title_line(line);
    (void)line_field(line, 23, 8);
  }
  return 0;
}

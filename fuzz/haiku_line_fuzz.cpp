// The haiku line reader, the month name and the extraction line layout
// over arbitrary bytes, taken line by line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "logs/haiku_entry.h"
#include "logs/log_lines.h"
#include "platform/sjis_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (!all.empty()) {
    size_t end = all.find('\n');
    // The line keeps its line feed, and a last line without one takes all that is left, so each
    // pass removes at least one byte and the loop ends.
    std::string_view line = all.substr(0, end == std::string_view::npos ? all.size() : end + 1);
    all.remove_prefix(line.size());

    HaikuEntry entry;
    bool counts = read_haiku_line(line, entry);
    size_t text = std::strlen(entry.haiku_text), pen = std::strlen(entry.pen_name);
    // A line counts exactly when its text is longer than 16 bytes: 16 does not count, 17 does.
    if (text > 54 || pen > 10 || counts != (text > 16)) std::abort();
    // Neither field ends in a lead byte without its trail byte.
    for (const char* field : {entry.haiku_text, entry.pen_name}) {
      const std::string_view f(field);
      size_t last = 0;
      // Leaves last at the start of the final character; if that is also the final byte and a lead
      // byte, a character was cut in half.
      for (size_t i = 0; i < f.size(); i += pc98::sjis_char_length(f, i)) last = i;
      if (!f.empty() && last + 1 == f.size() && pc98::is_sjis_lead(static_cast<uint8_t>(f[last]))) std::abort();
    }
    std::string out = extraction_line(entry);
    char crlf[kExtractionLineBytes];
    const size_t crlf_bytes = put_extraction_line(entry, crlf, "\r\n");
    if (std::string_view(crlf, crlf_bytes) != out.substr(0, out.size() - 1) + "\r\n") std::abort();
    // Even lengths pad to 62 and 10 bytes, 80 in all with the line feed. The halves round down, so
    // an odd length adds one: text 17 and pen 3 give 17 + 46 + 5 + 3 + 8 + 3 = 82.
    if (out.back() != '\n' || out.size() != text + 2 * (31 - text / 2) + 5 + pen + 2 * (5 - pen / 2) + 3)
      std::abort();

    std::string month = month_name(line);
    if (!month.empty()) {
      if (month.size() != 8) std::abort();
      // Digits stand at 0, 1, 4 and 5 because the characters between and after them take two bytes
      // each, as in 91年05月.
      for (size_t i : {0u, 1u, 4u, 5u})
        if (month[i] < '0' || month[i] > '9') std::abort();
    }
    (void)is_mail_header_line(line);
    (void)is_board_title_line(line);
    (void)line_field(line, 23, 8);
  }
  return 0;
}

#include "find_tool/display_text.h"

#include <optional>

#include "platform/dos/codepage.h"
#include "platform/dos/utf8_text.h"
#include "platform/sjis_cells.h"

namespace find_tool {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// UTF-8 text with its control characters (C0 but the tab, DEL, C1) as
// U+FFFD.
void append_without_controls(std::string_view utf8, std::string& out) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      out += kReplacement;
    } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      out += kReplacement;  // U+0080..U+009F
      ++i;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
}

}  // namespace

void append_display_text(std::string_view cp932, std::string& out) {
  if (const std::optional<std::string> whole = dos::cp932_to_utf8(cp932)) {
    append_without_controls(*whole, out);
    return;
  }
  // Some character has no UTF-8 form: the text a character at a time.
  for (size_t i = 0; i < cp932.size();) {
    const size_t length = pc98::sjis_char_length(cp932, i);
    const std::optional<std::string> one = dos::cp932_to_utf8(cp932.substr(i, length));
    if (one) append_without_controls(*one, out);
    else out += kReplacement;
    i += length;
  }
}

std::string display_name(std::string_view host_name) {
  // Part by part: a Shift-JIS name may sit in a folder named in UTF-8.
  std::string out;
  for (size_t begin = 0; begin <= host_name.size();) {
    size_t end = host_name.find('/', begin);
    if (end == std::string_view::npos) end = host_name.size();
    const std::string_view part = host_name.substr(begin, end - begin);
    dos::Utf8Check check;
    check.feed(part);
    if (check.valid()) append_without_controls(part, out);
    else append_display_text(part, out);
    if (end < host_name.size()) out.push_back('/');
    begin = end + 1;
  }
  return out;
}

}  // namespace find_tool

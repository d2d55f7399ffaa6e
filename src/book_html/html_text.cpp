/*
 * Copies UTF-8 text byte by byte, escaping markup and, for vertical text, wrapping short runs of
 * digits. Bytes are enough because those of a multi-byte character are all 0x80 or above and match
 * none of the characters tested.
 */
#include "book_html/html_text.h"

namespace book_html {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void append_escaped(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out += c;
  }
}

}  // namespace

std::string escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) append_escaped(out, c);
  return out;
}

std::string vertical_markup(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 16);
  for (size_t i = 0; i < utf8.size();) {
    if (!is_digit(utf8[i])) {
      append_escaped(out, utf8[i++]);
      continue;
    }
    // The whole run is measured before it is written, so "2024" stays bare instead of becoming two
    // pairs.
    size_t end = i;
    while (end < utf8.size() && is_digit(utf8[end])) ++end;
    const std::string_view run = utf8.substr(i, end - i);
    if (run.size() <= 2) {
      out += "<span class=\"tcy\">";
      out += run;
      out += "</span>";
    } else {
      out += run;
    }
    i = end;
  }
  return out;
}

}  // namespace book_html

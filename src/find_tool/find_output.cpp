/*
 * Appends results to a string, either as text, coloured on request, or as one JSON object a line.
 * write_found, write_count and write_name each branch on style.json first and share the same small
 * helpers. Haiku and pen names arrive as CP932 and are converted by append_display_text, while
 * collection names go out without conversion, so they must already be UTF-8 fit for showing.
 */
#include "find_tool/find_output.h"

#include <cstdio>

#include "find_tool/display_text.h"

namespace find_tool {

namespace {

// grep's own colours (its GREP_COLORS defaults).
constexpr const char* kNameColor = "\33[35m";
constexpr const char* kLineColor = "\33[32m";
constexpr const char* kSeparatorColor = "\33[36m";
constexpr const char* kMatchColor = "\33[01;31m";
constexpr const char* kPlain = "\33[m";

void colored(bool on, const char* color, std::string_view text, std::string& out) {
  if (on) out += color;
  out += text;
  if (on) out += kPlain;
}

// The text with the marked stretches in the match colour.
void marked(const OutputStyle& style, std::string_view cp932, const std::vector<Span>& marks, std::string& out) {
  size_t at = 0;
  for (const Span& m : marks) {
    // Marks are drawn in order; one that is empty or begins before the end of the last one drawn
    // is skipped. With at = 6, a mark 4..8 is passed over and a mark 6..8 is drawn. Without colour
    // all are skipped, and the whole text goes out after the loop.
    if (!style.color || m.begin < at || m.end <= m.begin) continue;
    // Each piece is converted on its own, so a mark has to begin and end between whole CP932
    // characters.
    append_display_text(cp932.substr(at, m.begin - at), out);
    out += kMatchColor;
    append_display_text(cp932.substr(m.begin, m.end - m.begin), out);
    out += kPlain;
    at = m.end;
  }
  append_display_text(cp932.substr(at), out);
}

void json_string(std::string_view utf8, std::string& out) {
  out.push_back('"');
  // Bytes from 0x80 up pass unchanged, since JSON text may hold UTF-8; the cast below keeps them
  // from counting as less than 0x20 where char is signed.
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

// Leaves the object open: the caller adds the other fields and the closing brace.
void json_file(const ShownCollection& c, std::string& out) {
  out += "{\"file\":";
  json_string(c.name, out);
}

void json_month(const ShownCollection& c, std::string& out) {
  out += ",\"month\":";
  // The key is written even for an unknown month, so readers of the JSON find it in each object.
  if (c.month) json_string(month_name(*c.month), out);
  else out += "null";
}

void separator(const OutputStyle& style, std::string& out) { colored(style.color, kSeparatorColor, ":", out); }

}  // namespace

void write_found(const OutputStyle& style, const ShownCollection& c, const Found& found, std::string& out) {
  const std::string line = std::to_string(found.line);
  if (style.json) {
    json_file(c, out);
    out += ",\"line\":" + line;
    json_month(c, out);
    std::string text;
    append_display_text(found.parts.haiku, text);
    out += ",\"haiku\":";
    json_string(text, out);
    text.clear();
    append_display_text(found.parts.pen, text);
    out += ",\"pen\":";
    json_string(text, out);
    out += "}\n";
    return;
  }
  colored(style.color, kNameColor, c.name, out);
  separator(style, out);
  colored(style.color, kLineColor, line, out);
  separator(style, out);
  out.push_back(' ');
  marked(style, found.parts.haiku, found.text_marks, out);
  if (!found.parts.pen.empty()) {
    out += " 【";
    // An empty pen_mark is skipped in marked, and the name then goes out plain.
    marked(style, found.parts.pen, {found.pen_mark}, out);
    out += "】";
  }
  out.push_back('\n');
}

void write_count(const OutputStyle& style, const ShownCollection& c, size_t count, std::string& out) {
  if (style.json) {
    json_file(c, out);
    json_month(c, out);
    out += ",\"count\":" + std::to_string(count) + "}\n";
    return;
  }
  colored(style.color, kNameColor, c.name, out);
  separator(style, out);
  out += std::to_string(count) + "\n";
}

void write_name(const OutputStyle& style, const ShownCollection& c, std::string& out) {
  if (style.json) {
    json_file(c, out);
    json_month(c, out);
    out += "}\n";
    return;
  }
  colored(style.color, kNameColor, c.name, out);
  out.push_back('\n');
}

}  // namespace find_tool

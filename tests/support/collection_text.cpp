#include "support/collection_text.h"

#include "support/session.h"

std::string haiku_line(const std::string& text, const std::string& pen) {
  auto chars = [](const std::string& s) { return sjis(s).size() / 2; };
  std::string line = text;
  for (size_t i = chars(text); i < 31; ++i) line += "　";
  line += "   【" + pen;
  for (size_t i = chars(pen); i < 5; ++i) line += "　";
  return line + "】\r\n";
}

std::string collection_header(const std::string& base) { return "【" + base + "投句一覧】\r\n\r\n"; }

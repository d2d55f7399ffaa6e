#include "tools_fixture.h"

#include "console/text_screen.h"
#include "support/collection_text.h"
#include "support/screen_reader.h"
#include "support/session.h"

namespace {
const std::string kHeads = "春夏秋冬雪月花風鳥山川海空雲雨星森林田畑道橋町村里";
constexpr size_t kHeadCount = 25;
}  // namespace

std::string haiku_head(size_t i) { return kHeads.substr(i % kHeadCount * 3, 3); }

std::string test_haiku(size_t i) { return haiku_line(haiku_head(i) + "の野をゆく人の影", "花子"); }

std::string collection_of(const std::vector<std::string>& lines) {
  std::string text = collection_header("91年05月");
  for (const std::string& line : lines) text += line;
  return sjis(text);
}

std::string test_collection(size_t count) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < count; ++i) lines.push_back(test_haiku(i));
  return collection_of(lines);
}

uint8_t attr_of(int code) { return static_cast<uint8_t>(colour_attribute(code) & 0xFF); }

bool painted(int first, int last, int row, int code) {
  for (int c = first; c <= last; ++c)
    if (screen_attribute(c, row) != attr_of(code)) return false;
  return true;
}

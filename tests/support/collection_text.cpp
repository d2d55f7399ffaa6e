/*
 * Builds collection files for tests from numbered haiku: a head character chosen by index starts
 * each line, haiku_line pads it to fixed columns, and test_collection joins the lines and converts
 * the whole to Shift-JIS once.
 */
#include "support/collection_text.h"

#include "support/sjis_text.h"

namespace {

const std::string kHeads = "春夏秋冬雪月花風鳥山川海空雲雨星森林田畑道橋町村里";
constexpr size_t kHeadCount = 25;

}  // namespace

std::string haiku_line(const std::string& text, const std::string& pen) {
  // Halving the Shift-JIS bytes counts full-width characters, so both texts should be full-width
  // throughout.
  auto chars = [](const std::string& s) { return sjis(s).size() / 2; };
  std::string line = text;
  for (size_t i = chars(text); i < 31; ++i) line += "　";
  line += "   【" + pen;
  for (size_t i = chars(pen); i < 5; ++i) line += "　";
  return line + "】\r\n";
}

std::string collection_header(const std::string& base) { return "【" + base + "投句一覧】\r\n\r\n"; }

// Each head takes 3 bytes in UTF-8: haiku 27 gives 27 % 25 = 2, offset 6, 秋.
std::string haiku_head(size_t i) { return kHeads.substr(i % kHeadCount * 3, 3); }

std::string test_haiku(size_t i) { return haiku_line(haiku_head(i) + "の野をゆく人の影", "花子"); }

std::string test_collection(size_t count) {
  std::string text = collection_header("91年05月");
  for (size_t i = 0; i < count; ++i) text += test_haiku(i);
  return sjis(text);
}

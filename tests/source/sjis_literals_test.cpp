// Every text the program shows is written in UTF-8 in the source and
// turned into Shift-JIS when first used; a character CP932 cannot hold
// would end the run on the screen that uses it. Converting them all here
// finds such a text at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/codepage.h"

namespace fs = std::filesystem;

namespace {

struct Literal {
  std::string where;
  std::string text;
};

// The string literals of one line of code, comments left out.
std::vector<std::string> literals_of(const std::string& line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '/' && i + 1 < line.size() && (line[i + 1] == '/' || line[i + 1] == '*')) break;
    if (c != '"' && c != '\'') continue;
    std::string text;
    size_t j = i + 1;
    for (; j < line.size() && line[j] != c; ++j) {
      if (line[j] == '\\' && j + 1 < line.size()) text += line[j++];
      text += line[j];
    }
    if (c == '"') out.push_back(text);
    i = j;
  }
  return out;
}

bool has_non_ascii(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}

std::vector<Literal> program_texts() {
  const fs::path src = fs::path(VELDOR_SOURCE_DIR) / "src";
  std::vector<Literal> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      for (const auto& text : literals_of(line))
        if (has_non_ascii(text))
          out.push_back({fs::relative(entry.path(), src).string() + ":" + std::to_string(number), text});
  }
  return out;
}

TEST(SjisLiterals, EveryTextOfTheProgramHasShiftJis) {
  const auto texts = program_texts();
  ASSERT_GT(texts.size(), 50u);
  for (const auto& t : texts)
    EXPECT_TRUE(dos::utf8_to_cp932(t.text).has_value()) << t.where << ": \"" << t.text << "\"";
}

}  // namespace

// A log captured in UTF-8 goes the way of the same log in Shift-JIS: the
// same screens, the same messages and the same files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "logs/log_parser.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& sample_log() {
  static const std::string log = read_file(fs::path(VELDOR_SOURCE_DIR) / "sample" / "LOG9105.TXT");
  return log;
}

// What a run showed and left behind.
struct Outcome {
  std::vector<std::string> screens;          // text dump at each checkpoint
  std::vector<std::string> graphics;         // planes and palette at each checkpoint
  std::vector<int> message_counts;
  std::map<std::string, std::string> files;  // every file but the log
};

// Runs the program over `dir` emptied but for `log`, a checkpoint after each
// group of keys. The file list gives the log's own size, which is all that
// may differ: the screens are read as if it were `listed_size`.
Outcome run_with(const TempDir& dir, const std::string& log_name, const std::string& log,
                 const std::vector<std::string>& steps, size_t listed_size) {
  const std::string size_shown = " " + std::to_string(log.size()) + " byte";
  const std::string size_wanted = " " + std::to_string(listed_size) + " byte";
  for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
  dir.write(log_name, log);
  Outcome out;
  Session s(dir.path());
  for (const std::string& step : steps) {
    s.keys(step).check([&] {
      std::string screen = s.text_dump();
      if (size_t at = screen.find(size_shown); at != std::string::npos)
        screen.replace(at, size_shown.size(), size_wanted);
      out.screens.push_back(screen);
      const auto& g = s.machine().graphics;
      out.graphics.emplace_back(reinterpret_cast<const char*>(&g.planes), sizeof g.planes);
      out.graphics.back().append(reinterpret_cast<const char*>(&g.palette), sizeof g.palette);
      out.message_counts.push_back(message_count);
    });
  }
  s.run();
  EXPECT_TRUE(s.ended_by_script());
  EXPECT_EQ(dir.read(log_name), log) << "the log itself is never written";
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename() != log_name)
      out.files[entry.path().filename().string()] = read_file(entry.path());
  return out;
}

void expect_same(const Outcome& got, const Outcome& want) {
  ASSERT_EQ(got.screens.size(), want.screens.size());
  for (size_t i = 0; i < want.screens.size(); ++i) {
    EXPECT_EQ(got.screens[i], want.screens[i]) << "checkpoint " << i;
    EXPECT_TRUE(got.graphics[i] == want.graphics[i]) << "checkpoint " << i;
  }
  EXPECT_EQ(got.message_counts, want.message_counts);
  EXPECT_EQ(got.files, want.files);
}

struct Road {
  const char* name;
  std::vector<std::string> steps;
};

// The three items of the log menu, each to its end and back to the list.
const Road kRoads[] = {
    {"Reading",
     {"{down}{down}{enter}",  // the log menu
      "{enter}",              // the message list
      "{enter}",              // the first message
      "{space}{space}",
      "{down}{left}{enter}",  // the haiku of the second message, one by one
      "{enter}", "{enter}", "{enter}", "{enter}",
      "{right}{enter}",       // the third not taken
      "{left}{enter}",        // the list's other form
      "{left}{enter}"}},      // leaving gathers the extraction files
    {"Sequential",
     {"{down}{down}{enter}{down}{enter}",  // the whole-log question
      "{enter}", "{enter}", "{enter}",
      "{right}{enter}",                    // the second not taken
      "{enter}", "{enter}",
      "{esc}",                             // ends the scan
      "{enter}"}},
    {"Unconditional", {"{down}{down}{enter}{down}{down}{enter}", "{enter}", "{enter}", "{enter}"}},
};

struct Encoding {
  const char* name;
  std::string prefix;  // before the UTF-8 text
};

class Utf8Log : public ::testing::TestWithParam<Encoding> {};

TEST_P(Utf8Log, GoesEveryRoadAsTheShiftJisLog) {
  const std::string utf8_log = GetParam().prefix + utf8(sample_log());
  const TempDir dir;
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    const Outcome want = run_with(dir, "LOG9105.TXT", sample_log(), road.steps, sample_log().size());
    const Outcome got = run_with(dir, "LOG9105.TXT", utf8_log, road.steps, sample_log().size());
    expect_same(got, want);
    // The Shift-JIS run itself found its messages and wrote collections.
    EXPECT_FALSE(want.files.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, Utf8Log,
                         ::testing::Values(Encoding{"Plain", ""},
                                           Encoding{"ByteOrderMark", "\xEF\xBB\xBF"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain viewer shows a UTF-8 text as its Shift-JIS counterpart, with
// a geta mark for a character Shift-JIS lacks.
TEST(Utf8Text, PlainViewerShowsTheText) {
  const std::string utf8_text = "俳句の会\r\nカフェ café ①\r\n";
  const std::string sjis_text = sjis("俳句の会\r\nカフェ caf") + "\x81\xAC" + sjis(" ①\r\n");
  const std::vector<std::string> steps = {"{down}{down}{enter}", "{enter}"};
  const TempDir dir;
  const Outcome want = run_with(dir, "NOTES.TXT", sjis_text, steps, sjis_text.size());
  const Outcome got = run_with(dir, "NOTES.TXT", utf8_text, steps, sjis_text.size());
  expect_same(got, want);
  EXPECT_NE(got.screens[0].find("カフェ caf〓 ①"), std::string::npos);
}

// Half-width kana in Shift-JIS can pass for UTF-8 for a while; the file as a
// whole is not UTF-8, so it is shown as the Shift-JIS it is.
TEST(Utf8Text, ShiftJisThatStartsLikeUtf8StaysShiftJis) {
  const std::string text = sjis("ﾃｽ ﾃｽ\r\nﾃｽ\r\nﾃｽ ﾃｽ ﾃｽ\r\n俳句の会\r\n");
  ASSERT_EQ(text.substr(0, 5), "\xC3\xBD \xC3\xBD");  // "ýý" in UTF-8
  const TempDir dir;
  const Outcome shown = run_with(dir, "NOTES.TXT", text, {"{down}{down}{enter}"}, text.size());
  EXPECT_NE(shown.screens[0].find("ﾃｽ ﾃｽ ﾃｽ"), std::string::npos);
  EXPECT_NE(shown.screens[0].find("俳句の会"), std::string::npos);
}

}  // namespace

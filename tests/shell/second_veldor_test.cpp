// A second VELDOR in a folder that another holds: every action that
// changes its files says who works there and waits; leaving it changes
// nothing, and once the other is done, trying again does the work.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "support/collection_text.h"
#include "support/logs_fixture.h"
#include "support/other_holder.h"
#include "support/own_files_left.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Entries: ".", "..", 91年05月.HIK, LOG.TXT, VELDOR.DEF.
constexpr std::string_view kCollectionMenu = "{down}{down}{enter}";
constexpr std::string_view kLogMenu = "{down}{down}{down}{enter}";

class SecondVeldor : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write(kCollection, test_collection(3));
    dir.write("LOG.TXT", sjis(crlf(kTwoMonthsLog)));
    dir.write("VELDOR.DEF", sjis(crlf("##########################\n縦書き俳句ソフト色定義ﾌｧｲﾙ\n"
                                      "##########################\n背景色( Red   0-15 ) =15\n"
                                      "背景色( Green 0-15 ) =14\n背景色( Blue  0-15 ) =12\n"
                                      "文字色(       0- 7 ) =0\n")));
  }
  // Every entry of the folder, with the bytes of each file.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(dir.path()))
      all[e.path().filename().string()] = e.is_regular_file() ? dir.read(e.path().filename().string()) : "";
    return all;
  }
  // The list area names the other VELDOR and offers to try again.
  void expect_told(const Session& s, const OtherHolder& other) {
    EXPECT_TRUE(s.screen_contains("別の VELDOR がこのﾌｫﾙﾀﾞで")) << s.text_dump();
    EXPECT_TRUE(s.screen_contains("ﾌﾟﾛｾｽ " + std::to_string(other.pid())));
    EXPECT_TRUE(s.screen_contains("再試行"));
  }
  TempDir dir;
};

TEST_F(SecondVeldor, EveryActionThatChangesFilesIsToldAndLeavingItChangesNothing) {
  // A batch waiting for the gathering at the message list's 終了, listed
  // after the other files.
  dir.write("ZZ.$$$", sjis(test_haiku(9)));
  struct Case {
    const char* action;
    std::string keys;  // up to the moment the lock is wanted
  } cases[] = {
      {"whole-log extraction", std::string(kLogMenu) + "{down}{down}{enter}{enter}"},
      {"sequential extraction", std::string(kLogMenu) + "{down}{enter}{enter}"},
      {"a message's extraction", std::string(kLogMenu) + "{enter}{left}{enter}"},
      {"the gathering at 終了", std::string(kLogMenu) + "{enter}{right}{enter}"},
      {"the export", std::string(kCollectionMenu) + "{down}{down}{enter}"},
      {"the deletion", std::string(kCollectionMenu) + "{down}{down}{down}{enter}{space}{enter}{enter}"},
      {"the shuffled file", std::string(kCollectionMenu) + "{down}{down}{down}{down}{enter}"},
      {"a clip", std::string(kCollectionMenu) + "{enter}{left}{left}{enter}{enter}{enter}"},
      {"the colour settings", std::string(kCollectionMenu) + "{enter}{left}{enter}{up}{enter}"},
  };
  OtherHolder other(dir.str());
  ASSERT_TRUE(other.held());
  const auto before = files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Session s(dir.path());
    s.keys(c.keys).check([&] { expect_told(s, other); });
    s.keys("{down}{enter}");  // 中止
    s.run();
    EXPECT_EQ(files(), before);
  }
}

TEST_F(SecondVeldor, TryingAgainOnceTheOtherIsDoneDoesTheWork) {
  OtherHolder other(dir.str());
  ASSERT_TRUE(other.held());
  Session s(dir.path());
  s.keys(std::string(kLogMenu) + "{down}{down}{enter}{enter}").check([&] {
    expect_told(s, other);
    other.release();
  });
  s.keys("{enter}").check([&] { EXPECT_TRUE(s.screen_contains("3 個の俳句らしきものを")); });
  s.run();
  EXPECT_EQ(dir.read(kCollection), test_collection(3) + sjis(haiku_line("若葉して窓の明るき朝餉かな", "花野子") +
                                                             haiku_line("田を植ゑて水の匂ひの夕べかな", "風太")));
  EXPECT_EQ(utf8(dir.read("91年06月.HIK")),
            collection_header("91年06月") + haiku_line("紫陽花の色かはりゆく雨の朝", "花野子"));
  EXPECT_EQ(own_files_left(dir.path()), 0u);
}

}  // namespace

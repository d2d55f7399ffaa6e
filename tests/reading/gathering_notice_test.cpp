// What the user is told after a gathering: the months left waiting and the
// collections left alone, each in a notice that takes one key.
#include "reading/gathering_notice.h"

#include <filesystem>
#include <string>

#include "console/keyboard.h"
#include "reading/reading_fixture.h"
#include "support/collection_text.h"

namespace {

const std::string kMay1 = haiku_line("若葉して窓の明るき朝餉かな", "花野子");
const std::string kMay2 = haiku_line("田を植ゑて水の匂ひの夕べかな", "風太");

// Lays collections and work files straight into the directory, so the gathering is tested without
// a log or an extraction before it.
class GatheringNotice : public ReadingTest {
 protected:
  void put(const std::string& name, const std::string& utf8_text) { dir.write(name, sjis(utf8_text)); }
  // A month whose collection cannot be written: a directory stands in the
  // way of its work file.
  void block(const std::string& month) {
    // Without a waiting work file there would be nothing to gather, and the blocked month would go
    // unnoticed.
    put(month + ".$$$", kMay2);
    std::filesystem::create_directory(dir.path() / (month + ".###"));
  }
};

TEST_F(GatheringNotice, AWaitingMonthIsNamed) {
  block("91年05月");
  EXPECT_TRUE(stops_waiting([] { collect_extractions(); }));
  EXPECT_EQ(text_at(47, 6, 22), "句集ﾌｧｲﾙが書けません！");
  EXPECT_EQ(colour(47, 6), 6);
  // The leading space, the full-width 年 and 月, four digits and ".HIK" make 13 cells.
  EXPECT_EQ(text_at(47, 8, 13), " 91年05月.HIK");
  EXPECT_EQ(text_at(47, 10, 24), "何かキーを押してください");
}

TEST_F(GatheringNotice, EveryBlockedCollectionIsNamedAndTheRestCounted) {
  // Twelve names fill rows 8 to 19. The thirteenth month, 92年01月, is only counted on row 20, and
  // the prompt stays two rows below the last line of the list.
  for (int month = 1; month <= 12; ++month) block("91年" + std::string(month < 10 ? "0" : "") + std::to_string(month) + "月");
  block("92年01月");
  EXPECT_TRUE(stops_waiting([] { collect_extractions(); }));
  EXPECT_EQ(text_at(47, 8, 13), " 91年01月.HIK");
  EXPECT_EQ(text_at(47, 19, 13), " 91年12月.HIK");
  EXPECT_EQ(text_at(47, 20, 12), " ほか 1 ﾌｧｲﾙ");
  EXPECT_EQ(text_at(47, 22, 24), "何かキーを押してください");
}

TEST_F(GatheringNotice, TheNoticeTakesOneKeyAndGoes) {
  block("91年05月");
  keys({'x', 'y'});
  collect_extractions();
  // The second key is still queued, so the notice took exactly one.
  EXPECT_EQ(pc98::machine().read_key(), 'y');
  EXPECT_EQ(row(12), std::string(80, ' '));
  // The haiku that could not be gathered are kept for a later gathering.
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay2);
}

// No key is queued and no work file waits, so the call must return by itself.
TEST_F(GatheringNotice, NothingToGatherSaysNothing) {
  put("91年05月.HIK", collection_header("91年05月") + kMay1);
  collect_extractions();
  EXPECT_EQ(row(12), std::string(80, ' '));
}

TEST_F(GatheringNotice, ACollectionWithBytesAfterAnEndOfFileMarkIsNamed) {
  // DOS text reading stops at 1AH, so the haiku after it could be lost if the collection were
  // rewritten. It is left alone, with a notice of two lines that moves the name down to row 9.
  dir.write("91年05月.HIK", sjis(collection_header("91年05月") + kMay1) + "\x1A" + sjis(kMay2));
  put("91年05月.$$$", kMay2);
  EXPECT_TRUE(stops_waiting([] { collect_extractions(); }));
  EXPECT_EQ(text_at(47, 6, 26), "途中に EOF(1AH) があるので");
  EXPECT_EQ(text_at(47, 7, 24), "句集ﾌｧｲﾙを書き換えません");
  EXPECT_EQ(text_at(47, 9, 13), " 91年05月.HIK");
}

}  // namespace

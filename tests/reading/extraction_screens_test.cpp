/*
 * Plays queued keys through the two ways of extracting haiku from a whole log, and through
 * extraction from one parsed message, then checks the text screen and the files left in a
 * temporary directory. The log read is the one in the shared chosen_path, while the name and
 * extension passed in are what the question shows. A run reports true when the queue ran out with
 * the action still waiting for a key, and false when the action returned by itself, so the number
 * of queued keys decides which screen is examined. Haiku taken pass through a month's .$$$ file
 * and, after a whole-log scan, end in its .HIK collection.
 */
#include "reading/whole_log_extraction.h"

#include <filesystem>
#include <string>

#include "console/keyboard.h"
#include "console/text_screen.h"
#include "logs/log_parser.h"
#include "platform/dos/fault_seam.h"
#include "platform/sjis_cells.h"
#include "reading/haiku_question.h"
#include "reading/parse_wait.h"
#include "reading/reading_fixture.h"
#include "run_state/run_paths.h"
#include "support/collection_text.h"

namespace {

// The three haiku of the two-month log, as the lines a collection holds. Expected files are built
// by joining these in order, so a comparison also checks sequence and duplicates.
const std::string kMay1 = haiku_line("若葉して窓の明るき朝餉かな", "花野子");
const std::string kMay2 = haiku_line("田を植ゑて水の匂ひの夕べかな", "風太");
const std::string kJune1 = haiku_line("紫陽花の色かはりゆく雨の朝", "花野子");

// Each test starts with a fresh LOG.TXT holding two May haiku and one June haiku. Tests that need
// other bytes overwrite it or point chosen_path elsewhere.
class Extraction : public ReadingTest {
 protected:
  void SetUp() override {
    ReadingTest::SetUp();
    write_sjis("LOG.TXT", kTwoMonthsLog);
    chosen_path = dos_path("LOG.TXT");
  }
  // True means the keys ran out while a screen was still waiting; false means the action finished.
  bool run_unconditional() {
    return stops_waiting([&] { extract_all_unconditional("LOG", ".TXT"); });
  }
  bool run_sequential() {
    return stops_waiting([&] { extract_all_sequential("LOG", ".TXT"); });
  }
  // The length is in screen cells, and a full-width character takes two: "抽出しました" is 6 characters,
  // so 12 cells.
  std::string at(int column, int r, int cells) const { return text_at(column, r, cells); }
  bool row_has(int r, const std::string& text) const { return row(r).find(text) != std::string::npos; }
};

TEST_F(Extraction, UnconditionalAsksFirst) {
  EXPECT_TRUE(run_unconditional());
  EXPECT_TRUE(row_has(11, "LOG.TXT にある俳句を"));
  EXPECT_TRUE(row_has(13, "無条件で抽出します"));
  EXPECT_TRUE(row_has(15, "　　よろしいですか？"));
  EXPECT_TRUE(row_has(18, "は　い"));
  EXPECT_TRUE(row_has(19, "いいえ"));
}

TEST_F(Extraction, UnconditionalGivesTwoCollections) {
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
  // The gathering has moved the haiku into the collections, so no work file may remain.
  EXPECT_FALSE(file_exists("91年05月.$$$"));
  EXPECT_FALSE(file_exists("91年06月.$$$"));
  EXPECT_EQ(at(47, 11, 22), "3 個の俳句らしきものを");
  EXPECT_EQ(at(47, 13, 12), "抽出しました");
  EXPECT_EQ(at(47, 15, 24), "何かキーを押してください");
}

TEST_F(Extraction, SecondLogOfTheSameMonthAppends) {
  // The 'x' answers the closing count, which lets the action return.
  keys({kKeyReturn, 'x'});
  EXPECT_FALSE(run_unconditional());
  // The message date picks the collection, not the haiku: this one also stands in the June part of
  // the first log, but 91-05-20 sends it to May. It must land after the two already there, under
  // the one existing header.
  write_sjis("LOG2.TXT", std::string(" 1/1\n★タイトル (KAZEFUTA)  91-05-20 21:30\n題\n\n") +
                             "　　　　　紫陽花の色かはりゆく雨の朝　花野子\n");
  chosen_path = dos_path("LOG2.TXT");
  keys({kKeyReturn, 'x'});
  EXPECT_FALSE(run_unconditional());
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2 + kJune1);
}

TEST_F(Extraction, AlternatingMonthsKeepTheOrderOfEachMonth) {
  // May, June, May again: going back to an earlier month must add to that month's haiku, neither
  // replacing the first one nor putting the later one before it.
  write_sjis("LOG.TXT",
             "#0001 (TAROU01)   91/05/14    21:05:33\n"
             "　　　　　若葉して窓の明るき朝餉かな　花野子\n"
             "#0002 (TAROU01)   91/06/14    21:05:33\n"
             "　　　　　紫陽花の色かはりゆく雨の朝　花野子\n"
             "#0003 (TAROU01)   91/05/15    21:05:33\n"
             "　　　　　田を植ゑて水の匂ひの夕べかな　風太\n",
             false);
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
}

TEST_F(Extraction, SampleLogGivesTwoMonths) {
  std::filesystem::copy_file(std::string(VELDOR_SOURCE_DIR) + "/sample/LOG9105.TXT",
                             dir.path() / "LOG9105.TXT");
  chosen_path = dos_path("LOG9105.TXT");
  keys({kKeyReturn});
  EXPECT_TRUE(stops_waiting([] { extract_all_unconditional("LOG9105", ".TXT"); }));
  // Two digits make the text 23 cells wide, one more than with a single-digit count.
  EXPECT_EQ(at(47, 11, 23), "10 個の俳句らしきものを");
  std::string may = read_utf8("91年05月.HIK"), june = read_utf8("91年06月.HIK");
  // rfind with position 0 can match only at the start, so this checks that the file begins with
  // its header.
  EXPECT_EQ(may.rfind(collection_header("91年05月"), 0), 0u);
  EXPECT_EQ(june.rfind(collection_header("91年06月"), 0), 0u);
  // Six haiku in May (one quoted in a reply), four in June; the short
  // signature line is no haiku.
  auto lines = [](const std::string& s) {
    size_t n = 0;
    // Steps over both bytes of each CR LF, so each line end is counted once.
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
    return n;
  };
  // The header takes two lines and each haiku one, which makes 8 lines for May.
  EXPECT_EQ(lines(may), 2u + 6u);
  EXPECT_EQ(lines(june), 2u + 4u);
  // The lines are searched for as one joined string, so they must be neighbours in this order. The
  // first haiku comes again as the quoted one: unconditional extraction does not drop repeats.
  EXPECT_NE(may.find(haiku_line("若葉して窓の明るき朝餉かな", "花野子") +
                     haiku_line("薫風や白きシャツ干す屋上に", "花野子") +
                     haiku_line("若葉して窓の明るき朝餉かな", "花野子")),
            std::string::npos);
  EXPECT_NE(june.find(haiku_line("短夜の机に残る湯呑かな", "雪舟子")), std::string::npos);
}

// The length 8 is 1 NUL, 5 letters, CR and LF. Without it the string would be built only up to the
// NUL and would be empty, and the test would prove nothing.
TEST_F(Extraction, LineStartingWithNulDoesNotEndTheScan) {
  // Captures can hold NUL bytes; such a line is passed over like any other.
  dir.write("LOG.TXT", sjis("#0001 (TAROU01)   91/05/14    21:05:33\r\n") +
                           std::string("\0noise\r\n", 8) +
                           sjis("　　　　　若葉して窓の明るき朝餉かな　　花野子\r\n"));
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(at(47, 11, 22), "1 個の俳句らしきものを");
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
}

TEST_F(Extraction, NoAnswerReturnsAtOnce) {
  keys({kKeyDown, kKeyReturn});
  EXPECT_FALSE(run_unconditional());
  EXPECT_FALSE(file_exists("91年05月.HIK"));
}

TEST_F(Extraction, UnreadableLogHasNoHaiku) {
  // The name passed in is still LOG, but the file opened comes from chosen_path. A log that is not
  // there ends in the message of no haiku, unlike a read that fails midway.
  chosen_path = dos_path("MISSING.TXT");
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(at(47, 11, 24), "俳句はありませんでした！");
  EXPECT_EQ(at(47, 13, 24), "何かキーを押してください");
}

// On DOS "A:" reads as a drive, ".." as the parent directory and "*" as a wildcard, so none may
// become part of a file name. Haiku under such dates are neither written nor counted, and the scan
// goes on: only the one dated 91/06/14 is left, giving a count of 1.
TEST_F(Extraction, DatesThatAreNoMonthNameNothing) {
  write_sjis("LOG.TXT",
             "#0001 (TAROU01)   A:/05/14    21:05:33\n"
             "　　　　　若葉して窓の明るき朝餉かな　花野子\n"
             "★タイトル (HANANO01)  ..-05-12 21:30\n"
             "　　　　　若葉して窓の明るき朝餉かな　花野子\n"
             "#0002 (TAROU01)   91/06/14    21:05:33\n"
             "　　　　　紫陽花の色かはりゆく雨の朝　花野子\n"
             "#0003 (TAROU01)   9*/06/14    21:05:33\n"
             "　　　　　若葉して窓の明るき朝餉かな　花野子\n");
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(at(47, 11, 22), "1 個の俳句らしきものを");
  // Counting the directory entries also catches a stray file whose name the test could not
  // foresee.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 2);  // the log and 91年06月.HIK
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
}

TEST_F(Extraction, UnwritableExtractionFileIsSaidAndNotCounted) {
  // A directory under the work file's name makes creating that file fail, whatever rights the user
  // running the test has.
  std::filesystem::create_directory(dir.path() / "91年05月.$$$");
  keys({kKeyReturn});
  EXPECT_TRUE(run_unconditional());
  EXPECT_TRUE(row_has(12, "抽出ﾌｧｲﾙに書けません！"));
}

// A failed write ends the scan: the haiku written before it are gathered
// and counted, after the failure is said.
TEST_F(Extraction, AFailedWriteEndsTheScanWithTheCountSoFar) {
  // Only June is blocked, so both May haiku are written before the failure. The 'x' answers the
  // failure message and brings up the count of 2.
  std::filesystem::create_directory(dir.path() / "91年06月.$$$");
  keys({kKeyReturn, 'x'});
  EXPECT_TRUE(run_unconditional());
  EXPECT_EQ(at(47, 11, 22), "2 個の俳句らしきものを");
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1 + kMay2);
  EXPECT_FALSE(file_exists("91年06月.HIK"));
}

// What fails is said, and never followed by "no haiku", which would not
// be true; nothing of a log that cannot be read to its end is extracted.
TEST_F(Extraction, AFailureIsSaidAndNeverAsNoHaiku) {
  // One disk step made to fail, in one of the two ways of extracting. A failed create in the
  // sequential way needs a second Return, the yes to the first haiku, and is said on row 13 inside
  // the window. A failed read is said on row 12 before any haiku is offered, so one Return is
  // enough.
  struct Case {
    dos::DiskStep step;
    bool sequential;
    std::initializer_list<int> to_failure;  // the keys up to where it is said
    int said_row;
    const char* said;
  };
  const Case cases[] = {
      {dos::DiskStep::create, false, {kKeyReturn}, 12, "抽出ﾌｧｲﾙに書けません！"},
      {dos::DiskStep::create, true, {kKeyReturn, kKeyReturn}, 13, "抽出ﾌｧｲﾙに書けません！"},
      {dos::DiskStep::read, false, {kKeyReturn}, 12, "ﾌｧｲﾙが読めません！"},
      {dos::DiskStep::read, true, {kKeyReturn}, 12, "ﾌｧｲﾙが読めません！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.said) + (c.sequential ? " sequential" : " unconditional"));
    auto run = [&] {
      // Each disk step of the case's kind fails while the hook is set. It is taken off straight
      // after the run, so that it cannot disturb the next case.
      dos::set_disk_step_hook([&](dos::DiskStep s) { return s == c.step; });
      const bool waiting = c.sequential ? run_sequential() : run_unconditional();
      dos::set_disk_step_hook(nullptr);
      return waiting;
    };
    keys(c.to_failure);
    EXPECT_TRUE(run());
    EXPECT_TRUE(row_has(c.said_row, c.said)) << row(c.said_row);
    // A key there, and the action is over: no message of no haiku waits.
    keys(c.to_failure);
    keys({'x'});
    EXPECT_FALSE(run());
    EXPECT_FALSE(file_exists("91年05月.$$$"));
    EXPECT_FALSE(file_exists("91年05月.HIK"));
  }
}

TEST_F(Extraction, SequentialAsksFirst) {
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(47, 11, 20), "LOG.TXT にある俳句を");
  EXPECT_EQ(at(47, 13, 14), "逐次抽出します");
}

TEST_F(Extraction, SequentialOffersEachHaiku) {
  // The single Return answers the opening question, so the run stops at the first haiku with "は
  // い" selected.
  keys({kKeyReturn});
  EXPECT_TRUE(run_sequential());
  // 13 full-width characters take 26 cells and the brackets with their spaces 6, so 32.
  EXPECT_EQ(at(11, 7, 32), "【 若葉して窓の明るき朝餉かな 】");
  EXPECT_EQ(at(27, 13, 14), "抽出しますか？");
  EXPECT_EQ(at(44, 13, 8), " は  い ");
  EXPECT_EQ(at(54, 13, 8), " いいえ ");
  // Both answers are shown in reverse, so only the colour tells them apart: 6 is the selected one,
  // 7 the other.
  EXPECT_EQ(colour(44, 13), 6);
  EXPECT_EQ(attribute(51, 13) & pc98::kAttrReverse, pc98::kAttrReverse);
  EXPECT_EQ(colour(54, 13), 7);
  EXPECT_EQ(attribute(54, 13) & pc98::kAttrReverse, pc98::kAttrReverse);
  EXPECT_EQ(cell(9, 5), 0x9C);  // rounded corner of the box
  EXPECT_EQ(colour(9, 5), 6);
  EXPECT_FALSE(row_has(11, "同じ俳句"));
}

TEST_F(Extraction, CursorKeySwitchesTheChoice) {
  // Left from the first answer goes round to the second.
  keys({kKeyReturn, kKeyLeft});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(colour(44, 13), 7);
  EXPECT_EQ(colour(61, 13), 6);
}

// The haiku taken reach the extraction file when the scan is done: one cut
// off before then leaves none.
TEST_F(Extraction, YesAppendsAndSaysSo) {
  keys({kKeyReturn, kKeyReturn});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(27, 13, 36), "    抽出しました！  Push AnyKey!    ");
  EXPECT_FALSE(file_exists("91年05月.$$$"));
  // The first 'x' answers the message, Esc ends the scan at the second haiku and the last 'x'
  // answers the count. The collection holds the haiku once, so the run cut off above left nothing
  // behind.
  keys({kKeyReturn, kKeyReturn, 'x', kKeyEsc, 'x'});
  EXPECT_FALSE(run_sequential());
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
}

TEST_F(Extraction, SequentialCountsTheYesAnswers) {
  keys({kKeyReturn,                           // the question
        kKeyReturn, 'x',                      // 若葉して: yes
        kKeyRight, kKeyDown, kKeyRight, kKeyReturn,  // 田を植ゑて: no
        kKeyReturn, 'x'});                    // 紫陽花: yes
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(47, 11, 24), "2 個の俳句を抽出しました");
  EXPECT_EQ(at(47, 13, 24), "何かキーを押してください");
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
  EXPECT_EQ(read_utf8("91年06月.HIK"), collection_header("91年06月") + kJune1);
}

TEST_F(Extraction, EscEndsTheScanAndGathersWhatWasTaken) {
  // Esc drops only the haiku not yet answered. The June one is not reached, so June gets no file
  // at all.
  keys({kKeyReturn,              // the question
        kKeyReturn, 'x',         // 若葉して: yes
        kKeyEsc});               // 田を植ゑて: no more questions
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(47, 11, 24), "1 個の俳句を抽出しました");
  EXPECT_EQ(read_utf8("91年05月.HIK"), collection_header("91年05月") + kMay1);
  EXPECT_FALSE(file_exists("91年06月.$$$"));
  EXPECT_FALSE(file_exists("91年06月.HIK"));
}

TEST_F(Extraction, EscAtTheFirstQuestionTakesNothing) {
  // Ending with nothing taken gives the same message as a log without haiku.
  keys({kKeyReturn, kKeyEsc});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(47, 11, 24), "俳句はありませんでした！");
  EXPECT_FALSE(file_exists("91年05月.$$$"));
}

TEST_F(Extraction, AllNoGivesNoHaiku) {
  // One Right is needed for each haiku, because the selection starts at yes again each time.
  keys({kKeyReturn, kKeyRight, kKeyReturn, kKeyRight, kKeyReturn, kKeyRight, kKeyReturn});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(47, 11, 24), "俳句はありませんでした！");
  EXPECT_FALSE(file_exists("91年05月.HIK"));
  EXPECT_FALSE(file_exists("91年05月.$$$"));
}

TEST_F(Extraction, DuplicateIsWarned) {
  // The haiku is looked for in the collection already on disk, before anything is extracted in
  // this run.
  dir.write("91年05月.HIK", sjis(collection_header("91年05月") + kMay1));
  keys({kKeyReturn});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(27, 11, 30), "同じ俳句がすでに存在します！！");
  EXPECT_EQ(colour(27, 11), 6);
  EXPECT_EQ(attribute(27, 11) & pc98::kAttrBlink, pc98::kAttrBlink);
}

TEST_F(Extraction, OnlyDuplicatesAreWarned) {
  dir.write("91年05月.HIK", sjis(collection_header("91年05月") + kMay1));
  // Refusing the first haiku, which is warned about, leads straight to the second. Row 11 must
  // then be clear, so a warning may not outlast its own haiku.
  keys({kKeyReturn, kKeyRight, kKeyReturn});
  EXPECT_TRUE(run_sequential());
  EXPECT_EQ(at(11, 7, 34), "【 田を植ゑて水の匂ひの夕べかな 】");
  EXPECT_FALSE(row_has(11, "同じ俳句"));
}

TEST_F(Extraction, UnwritableExtractionFileInTheWindow) {
  std::filesystem::create_directory(dir.path() / "91年05月.$$$");
  keys({kKeyReturn, kKeyReturn});
  EXPECT_TRUE(run_sequential());
  EXPECT_TRUE(row_has(13, "抽出ﾌｧｲﾙに書けません！"));
}

// Extraction from one message works on a parsed log that stays open, so the parse results shared
// between tests are emptied before parsing. Message 1 is the May one with two haiku and message 2
// the June one; numbering starts at 1.
class MessageExtraction : public Extraction {
 protected:
  void SetUp() override {
    Extraction::SetUp();
    message_count = 0;
    log_release();
    ASSERT_TRUE(log.open(chosen_path, "r"));
    log_parse(log);
    ASSERT_EQ(message_count, 2);
  }
  // The log made anew with these bytes, and parsed.
  void parse_anew(const std::string& bytes, int messages) {
    // Closed before its bytes are replaced, and the old parse released before the new one, so no
    // result of the former log is left.
    log.close();
    dir.write("LOG.TXT", bytes);
    message_count = 0;
    log_release();
    ASSERT_TRUE(log.open(chosen_path, "r"));
    log_parse(log);
    ASSERT_EQ(message_count, messages);
  }
  // One mail whose date has no month.
  void parse_date_without_month() {
    // The character ':' comes right after '9' in ASCII, so a digit check one too wide would take
    // "9:" for a year.
    parse_anew(sjis("#0001 (TAROU01)   9:/05/12    21:05:33\r\n発信者：TAROU01\r\n文書名：五月\r\n"
                    "　　　　　若葉して窓の明るき朝餉かな　　花野子\r\n"),
               1);
  }
  dos::File log;
};

TEST_F(MessageExtraction, OffersTheHaikuOfOneMessage) {
  // There is no opening question here: the first Return already takes a haiku, 'x' answers the
  // message, and Right with Return refuses the second.
  keys({kKeyReturn, 'x', kKeyRight, kKeyReturn});
  EXPECT_FALSE(stops_waiting([&] { extract_message_haiku(log, 1); }));
  // The haiku stays in the work file, since this call does not gather it into the collection.
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay1);
  EXPECT_FALSE(file_exists("91年06月.$$$"));
}

TEST_F(MessageExtraction, LineStartingWithNulDoesNotEndTheMessage) {
  // The NUL line stands between the message's head and its haiku, so a scan that stopped there
  // would find none.
  parse_anew(sjis("#0001 (TAROU01)   91/05/14    21:05:33\r\n発信者：TAROU01\r\n文書名：五月\r\n") +
                 std::string("\0noise\r\n", 8) + sjis("　　　　　若葉して窓の明るき朝餉かな　　花野子\r\n"),
             1);
  keys({kKeyReturn, 'x'});
  EXPECT_FALSE(stops_waiting([&] { extract_message_haiku(log, 1); }));
  EXPECT_EQ(read_utf8("91年05月.$$$"), kMay1);
}

TEST_F(MessageExtraction, LeadingSpaceMonth) {
  keys({kKeyReturn, 'x'});
  EXPECT_FALSE(stops_waiting([&] { extract_message_haiku(log, 2); }));
  EXPECT_EQ(read_utf8("91年06月.$$$"), kJune1);
}

TEST_F(MessageExtraction, DateWithoutMonthIsSaid) {
  parse_date_without_month();
  // A whole-log scan passes over such a date without a word, but here it is said and waits for a
  // key.
  EXPECT_TRUE(stops_waiting([&] { extract_message_haiku(log, 1); }));
  EXPECT_TRUE(row_has(12, "日付から月が分かりません！"));
  EXPECT_TRUE(row_has(14, "何かキーを押してください"));
}

TEST_F(MessageExtraction, DateWithoutMonthExtractsNothingAndRestoresTheList) {
  parse_date_without_month();
  // Puts text on the row where the notice is said, to see that it comes back after the key.
  text_locate(50, 12);
  text_puts("keep");
  keys({'x'});
  EXPECT_FALSE(stops_waiting([&] { extract_message_haiku(log, 1); }));
  EXPECT_EQ(at(50, 12, 4), "keep");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  // Only the log itself: no work file was made.
  EXPECT_EQ(files, 1);
}

}  // namespace

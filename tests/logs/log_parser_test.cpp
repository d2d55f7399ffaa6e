/*
 * Whole logs are parsed and the resulting records compared with the text they came from.
 * log_parse_messages fills message_count, message_table and position_table, which are shared by
 * all tests, so the fixture resets them before each one. Messages are numbered from 1 and entry 0
 * is an empty record. Each test writes a log, calls parse, which also reads a line back from every
 * stored position, and then checks records and bodies.
 */
#include "logs/log_parser.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/file.h"
#include "support/logs_fixture.h"

namespace {

class LogParse : public LogsTest {
 protected:
  void SetUp() override {
    LogsTest::SetUp();
    message_count = 0;
    log_release();
  }

  void parse(std::string_view utf8_name) {
    dos::File file;
    // A failed open leaves only this function, not the test. The count is still 0 from SetUp, so
    // the test then stops at its own check of message_count.
    ASSERT_TRUE(file.open(dos_path(utf8_name), "r"));
    log_parse_messages(file);
    EXPECT_TRUE(file.eof());
    // The first body line of every message, as read from its position.
    bodies.assign(1, "");
    for (int i = 1; i <= message_count; ++i) {
      file.seek(position_table[static_cast<size_t>(i)], SEEK_SET);
      char buffer[1024] = {};
      // A position at the end of the log has no line to read and gives an empty body.
      if (!file.gets(buffer, sizeof buffer)) buffer[0] = '\0';
      bodies.push_back(utf8(buffer));
    }
  }

  void expect_message(int i, const char* number, const char* tag, const char* sender,
                      const char* date, const char* title) {
    SCOPED_TRACE(i);
    const LogMessage m = message_record(i);
    EXPECT_EQ(utf8(m.number), number);
    EXPECT_EQ(utf8(m.tag), tag);
    EXPECT_EQ(utf8(m.sender), sender);
    EXPECT_EQ(utf8(m.date), date);
    EXPECT_EQ(utf8(m.title), title);
  }

  std::vector<std::string> bodies;
};

// Each message differs in one respect. The first has a line between header and sender that is
// passed over. The second has a subject longer than the title field and a blank line after it; the
// third has -- there instead, and that line is skipped whatever it holds. The third's number line
// has neither slash nor tag. The fourth has no number. The broken header near the end must not
// start a fifth message.
const char kMixedLog[] =
    "番号またはコマンド(?=ヘルプ) >M\n"
    "#0001 (TAROU01)   91/05/14    21:05:33  受信\n"
    "受信者：HAIKU001\n"
    "発信者：TAROU01   番号00012345\n"
    "文書名：句会の日程について\n"
    "来月の句会は第二土曜日です。\n"
    "番号またはコマンド(?=ヘルプ) >B\n"
    " 0012/0040　俳句広場\n"
    "★タイトル (HANANO01)  91-05-12 21:30\n"
    "ああああああああああああああああああああああああああああああ\n"
    "\n"
    "二つ目の本文\n"
    " 0013 no slash\n"
    "★タイトル (KAZEFUTA)  91/05/16 22:05\n"
    "Re:\n"
    "--\n"
    "三つ目の本文\n"
    "#0002 (HANA)      91/05/20    08:15:42\n"
    "発信者：HANA\n"
    "文書名：みじかい\n"
    "四つ目の本文\n"
    "#0002 broken header\n"
    "コマンド=E\n";

class MixedLog : public LogParse, public ::testing::WithParamInterface<bool> {};

// The parameter chooses CR LF or bare LF line ends; the records and bodies expected are the same,
// since reading in text mode drops the CR.
TEST_P(MixedLog, OneRecordPerMessageInFileOrder) {
  write_sjis("LOG.TXT", kMixedLog, GetParam());
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 4);
  ASSERT_GE(message_table.size(), 5u);
  expect_message(0, "", "", "", "", "");
  expect_message(1, "00012345", "<MAIL>", "TAROU01 ", "91/05/14", "句会の日程について");
  // The subject is cut at 46 bytes, which is 23 characters.
  expect_message(2, "0012", "俳句広場", "HANANO01", "91-05-12", "あああああああああああああああああああああああ");
  // With no slash to stop at, the number runs to its eight-byte limit and takes in part of the
  // words.
  expect_message(3, "0013 no ", "", "KAZEFUTA", "91/05/16", "Re:");
  expect_message(4, "", "<MAIL>", "HANA", "91/05/20", "みじかい");
  EXPECT_EQ(bodies[1], "来月の句会は第二土曜日です。\n");
  EXPECT_EQ(bodies[2], "二つ目の本文\n");
  EXPECT_EQ(bodies[3], "三つ目の本文\n");
  EXPECT_EQ(bodies[4], "四つ目の本文\n");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, MixedLog, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

// The 1023 x's fill one read, so the next read starts at the # and is judged as a line of its own,
// though no line feed stands before it.
TEST_F(LogParse, LongLinesAreReadInPieces) {
  // The second piece of the long line is a mail header line.
  std::string log = std::string(1023, 'x') + "#0003 (TAROU01)   91/05/14    21:05:33\n"
                    "発信者：TAROU01\n文書名：続き\n本文\n";
  write_sjis("LOG.TXT", log);
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 1);
  expect_message(1, "", "<MAIL>", "TAROU01", "91/05/14", "続き");
  EXPECT_EQ(bodies[1], "本文\n");
}

TEST_F(LogParse, NumberLineIsTheLineRightBeforeTheTitle) {
  // The skipped line of the first message is the number line of the next.
  write_sjis("LOG.TXT",
             " 0001/0002　広場\n★タイトル (HANANO01)  91/05/12 21:30\n一つ目\n"
             " 0002/0002　広場\n★タイトル (KAZEFUTA)  91/05/13 21:30\n二つ目\n\n本文\n");
  // The skipped line does double duty, so the first message's body position falls on the second
  // title line. The scan must still see that line as a title, or the second message would be
  // missed.
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 2);
  expect_message(1, "0001", "広場", "HANANO01", "91/05/12", "一つ目");
  expect_message(2, "0002", "広場", "KAZEFUTA", "91/05/13", "二つ目");
  EXPECT_EQ(bodies[2], "本文\n");
}

TEST_F(LogParse, ATitleLineOpeningTheLogIsReadAgainAsItsOwnNumberLine) {
  // No line lies before it: the lines from it on are the number line, the
  // title line and the subject.
  write_sjis("LOG.TXT", "★タイトル (HANANO01)  91/05/12 21:30\n題\n件名\n飛ばす\n本文\n");
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 1);
  const LogMessage m = message_record(1);
  // The line taken as the title line is one character long, so the columns for sender and date lie
  // past its end and both stay empty.
  EXPECT_EQ(utf8(m.sender), "");
  EXPECT_EQ(utf8(m.date), "");
  EXPECT_EQ(utf8(m.title), "件名");
  EXPECT_EQ(bodies[1], "本文\n");
}

TEST_F(LogParse, MailWithoutSenderOrSubject) {
  write_sjis("LOG.TXT",
             "#0001 (TAROU01)   91/05/14    21:05:33\n発信者：TAROU01\n本文\n"
             "番号またはコマンド >\n"
             "#0002 (TAROU01)   91/05/15    21:05:33\nno sender\n");
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 2);
  // The line after the sender is no subject line. The title stays empty and that line is not used
  // up: it is the start of the body.
  expect_message(1, "", "<MAIL>", "TAROU01", "91/05/14", "");
  EXPECT_EQ(bodies[1], "本文\n");
  // The log ends before a sender line turns up. The message is still counted, but its record is
  // empty, even the date its header line carried.
  expect_message(2, "", "", "", "", "");
}

TEST_F(LogParse, TablesGrowPast999Messages) {
  std::string log;
  for (int i = 1; i <= 1200; ++i) {
    char number[32];
    std::snprintf(number, sizeof number, " %04d/1200　広場\n", i);
    log += number;
    // The blank line is the one skipped after the subject; without it the body line would be
    // skipped instead.
    log += "★タイトル (HANANO01)  91/05/12 21:30\n題\n\n";
    log += "本文" + std::to_string(i) + "\n";
  }
  write_sjis("LOG.TXT", log);
  parse("LOG.TXT");
  ASSERT_EQ(message_count, 1200);
  // 1200 messages and the unused entry 0 need at least 1201 entries.
  EXPECT_GE(position_table.size(), 1201u);
  expect_message(1000, "1000", "広場", "HANANO01", "91/05/12", "題");
  EXPECT_EQ(bodies[1200], "本文1200\n");
  log_release();
  // Releasing leaves just the empty entry 0.
  EXPECT_EQ(message_table.size(), 1u);
}

TEST_F(LogParse, SampleLog) {
  std::filesystem::copy_file(std::string(VELDOR_SOURCE_DIR) + "/sample/LOG9105.TXT",
                             dir.path() / "LOG9105.TXT",
                             std::filesystem::copy_options::overwrite_existing);
  parse("LOG9105.TXT");
  ASSERT_EQ(message_count, 5);
  expect_message(1, "0012", "俳句広場", "HANANO01", "91/05/12", "五月の投句です");
  expect_message(2, "0013", "俳句広場", "KAZEFUTA", "91/05/14", "Re:五月の投句です");
  expect_message(3, "000123", "<MAIL>", "TOURI005", "91/05/20", "句会の日程について");
  expect_message(4, "0021", "俳句広場", "HANANO01", "91-06-02", "六月の投句");
  // Dates are stored as the log writes them, with hyphens in the fourth message and a blank before
  // the month digit here; month_name is what brings such forms together.
  expect_message(5, "000131", "<MAIL>", "YUKISHU7", "91/ 6/09", "初めて投句します");
  EXPECT_EQ(bodies[1], "皆さんこんばんは、花野子です。\n");
  // The line feed is kept, so a body that opens with a blank line differs from one with nothing to
  // read, which would be an empty string.
  EXPECT_EQ(bodies[3], "\n");
  EXPECT_EQ(bodies[5], "\n");
}

}  // namespace

/*
 * The field readers copy parts of one log line into a LogMessage, for mail and for board messages.
 * Each call fills only its own fields, so a message is built up by several calls on the same
 * record, and the tests reuse a record to show that old values are replaced. Lengths are limits in
 * Shift-JIS bytes.
 */
#include "logs/log_message.h"

#include <gtest/gtest.h>

#include "platform/sjis_cells.h"
#include "support/sjis_text.h"

namespace {

TEST(MailFields, SenderNumberAndTitle) {
  LogMessage m;
  // "発信者：" + 8 sender bytes + 6 skipped bytes + the number.
  mail_sender_fields(sjis("発信者：TAROU01   番号123456789AB\n"), m);
  // The sender keeps its padding: one of the three spaces is its eighth byte. The other two and
  // the four bytes of 番号 are the six skipped.
  EXPECT_STREQ(m.sender, "TAROU01 ");
  EXPECT_STREQ(m.number, "12345678");
  EXPECT_STREQ(m.tag, "<MAIL>");

  mail_subject_fields(sjis("文書名：五月の句会のお知らせ\n"), m);
  EXPECT_EQ(utf8(m.title), "五月の句会のお知らせ");
}

TEST(MailFields, ShortSenderLineGivesShortSenderAndNoNumber) {
  LogMessage m;
  // An old number shows that a line too short to hold one clears the field.
  pc98::sjis_fit(m.number, "old");
  mail_sender_fields(sjis("  発信者：HANA\n"), m);
  EXPECT_STREQ(m.sender, "HANA");
  EXPECT_STREQ(m.number, "");
  // Only three bytes follow the sender, fewer than the six to skip, so no number is left.
  mail_sender_fields(sjis("発信者：HANAKO01 ab\n"), m);
  EXPECT_STREQ(m.sender, "HANAKO01");
  EXPECT_STREQ(m.number, "");
}

TEST(MailFields, LongTitleIsCutAt46Bytes) {
  LogMessage m;
  std::string title(60, 'x');
  mail_subject_fields(sjis("文書名：") + title + "\n", m);
  EXPECT_EQ(std::string(m.title), std::string(46, 'x'));
  // A cut through a character leaves that character out.
  const std::string kana = "あいうえおかきくけこさしすせそたちつてとなにぬ";  // 23 characters
  // The x and 23 kana make 47 bytes. Byte 46 is the first half of the last kana, so 22 kana
  // remain; in UTF-8 each takes three bytes, hence 22 * 3.
  mail_subject_fields(sjis("文書名：x" + kana + "\n"), m);
  EXPECT_EQ(utf8(m.title), "x" + kana.substr(0, 22 * 3));
  EXPECT_EQ(mail_header_date(sjis("#0003 (TAROU01)   91/05/14    21:05:33\n")), "91/05/14");
}

struct NumberCase {
  const char* utf8_line;
  const char* number;
  const char* tag_utf8;
};

class BoardNumber : public ::testing::TestWithParam<NumberCase> {};

// The first byte is passed over whatever it is, as X12/3 shows. Number and tag hold at most eight
// bytes each, so a tag ends after four full-width characters.
TEST_P(BoardNumber, NumberUpToSlashAndTagAfterFullWidthSpace) {
  LogMessage m;
  board_number_fields(sjis(GetParam().utf8_line), m);
  EXPECT_STREQ(m.number, GetParam().number);
  EXPECT_EQ(utf8(m.tag), GetParam().tag_utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardNumber,
    ::testing::Values(NumberCase{" 0012/0040　俳句広場\n", "0012", "俳句広場"},
                      NumberCase{" 0012/0040　俳句の広場です\n", "0012", "俳句の広"},
                      NumberCase{" 0012/0040 no space\n", "0012", ""},
                      NumberCase{" 123456789012\n", "12345678", ""},
                      NumberCase{"X12/3　", "12", ""},
                      NumberCase{"", "", ""}),
    [](const auto& info) {
      // The index keeps the two rows numbered 0012 apart in their test names.
      const std::string number = info.param.number;
      return "line" + std::to_string(info.index) + (number.empty() ? "_no_number" : "_number" + number);
    });

TEST(BoardFields, SenderAndDateByColumn) {
  LogMessage m;
  board_title_fields(sjis("★タイトル (HAIKU001)  91-05-12 21:30\n"), m);
  EXPECT_STREQ(m.sender, "HAIKU001");
  EXPECT_STREQ(m.date, "91-05-12");
  board_title_fields(sjis("★タイトル (HAIKU001)  91/5\n"), m);
  // A date cut off by the line end is kept short, and nothing of the earlier, longer date remains.
  EXPECT_STREQ(m.date, "91/5");
  board_subject_fields(sjis("若葉の句\n"), m);
  EXPECT_EQ(utf8(m.title), "若葉の句");
}

}  // namespace

/*
 * Single log lines are sorted into kinds and cut into fields, with no log file and no state
 * between calls. Each row of the table names one kind, and is_kind passes the row's Shift-JIS line
 * to the one predicate for that kind. A row says nothing about the other predicates, so overlaps
 * between kinds are not covered here. line_field, which cuts by byte offset, is tested on its own
 * at the end.
 */
#include "logs/log_lines.h"

#include <gtest/gtest.h>

#include "support/session.h"

namespace {

enum Kind { kMail, kBoard, kSender, kSubject, kPrompt, kCommand, kSigName, kCounter, kHaiku };

// There is no default branch, so a compiler can warn when a new Kind has no case. A new kind also
// needs a case in the switch that names the tests.
bool is_kind(Kind kind, std::string_view line) {
  switch (kind) {
    case kMail: return is_mail_header_line(line);
    case kBoard: return is_board_title_line(line);
    case kSender: return is_sender_line(line);
    case kSubject: return is_subject_line(line);
    case kPrompt: return is_command_prompt(line);
    case kCommand: return is_command_line(line);
    case kSigName: return is_sig_name_line(line);
    case kCounter: return is_counter_line(line);
    case kHaiku: return is_haiku_line(line);
  }
  // Reached only by a value outside the enumerators.
  return false;
}

struct KindCase {
  const char* utf8_line;
  Kind kind;
  bool expected;
};

class LineKinds : public ::testing::TestWithParam<KindCase> {};

// The false rows each break one condition. HAIKU0011 has its closing bracket and date in the right
// columns but opens the bracket one byte early. A board date takes slashes or hyphens but not one
// of each, and a mail date takes slashes only. The sender mark may stand inside a line, the
// subject mark only at its start. A counter line needs its line feed; a mail header does not.
TEST_P(LineKinds, TestsOnlyTheNamedBytes) {
  const KindCase& c = GetParam();
  EXPECT_EQ(is_kind(c.kind, sjis(c.utf8_line)), c.expected) << c.utf8_line;
}

// Column rulers: mail header date 18-25, time 30-37; board sender 12-19,
// ')' at 20, date 23-30.
INSTANTIATE_TEST_SUITE_P(
    Table, LineKinds,
    ::testing::Values(
        KindCase{"#0003 (TAROU01)   91/05/14    21:05:33\n", kMail, true},
        KindCase{"#0003 (TAROU01)   91/05/14    21:05:33", kMail, true},
        KindCase{"#0003 (TAROU01)   91-05-14    21:05:33\n", kMail, false},
        KindCase{"#0003 (TAROU01)   91/05/14    21.05:33\n", kMail, false},
        KindCase{"#0003 (TAROU01)   91/05/14    21:05\n", kMail, false},
        KindCase{" 0003 (TAROU01)   91/05/14    21:05:33\n", kMail, false},
        KindCase{"★タイトル (HAIKU001)  91/05/12 21:30\n", kBoard, true},
        KindCase{"★タイトル (HAIKU001)  91-05-12 21:30\n", kBoard, true},
        KindCase{"★タイトル (HAIKU001)  91/05-12 21:30\n", kBoard, false},
        KindCase{"★タイトル (HAIKU001) 91/05/12 21:30\n", kBoard, false},
        KindCase{"★タイトル (HAIKU01)  91/05/12 21:30\n", kBoard, false},
        KindCase{"★タイトル(HAIKU0011)  91/05/12 21:30\n", kBoard, false},
        KindCase{"★タイトル (HAIKU001)  91/05", kBoard, false},
        KindCase{"#0003 発信者：TAROU01  番号 000123\n", kSender, true},
        KindCase{"発信者：\n", kSender, true},
        KindCase{"発信者:TAROU01\n", kSender, false},
        KindCase{"文書名：五月の句\n", kSubject, true},
        KindCase{" 文書名：五月の句\n", kSubject, false},
        KindCase{"番号またはコマンド(?=ヘルプ) >\n", kPrompt, true},
        KindCase{"番号または\n", kPrompt, false},
        KindCase{"コマンド=R\n", kCommand, true},
        KindCase{"コマンド＝R\n", kCommand, false},
        KindCase{"SIGNAME:HAIKU\n", kSigName, true},
        KindCase{"SIGNAME HAIKU\n", kSigName, false},
        KindCase{"012/345\n", kCounter, true},
        KindCase{"012/3456\n", kCounter, false},
        KindCase{"012/345", kCounter, false},
        KindCase{"　　　　　古池や\n", kHaiku, true},
        KindCase{"　　　　古池や\n", kHaiku, false},
        KindCase{"     古池や\n", kHaiku, false}),
    [](const auto& info) {
      // Test names may hold only ASCII letters, digits and underscores, so the Japanese line
      // itself cannot be used. The index keeps names apart within a kind: the first row becomes
      // mail_is_0, the third mail_isnt_2.
      std::string name;
      switch (info.param.kind) {
        case kMail: name = "mail"; break;
        case kBoard: name = "board"; break;
        case kSender: name = "sender"; break;
        case kSubject: name = "subject"; break;
        case kPrompt: name = "prompt"; break;
        case kCommand: name = "command"; break;
        case kSigName: name = "signame"; break;
        case kCounter: name = "counter"; break;
        case kHaiku: name = "haiku"; break;
      }
      return name + (info.param.expected ? "_is_" : "_isnt_") + std::to_string(info.index);
    });

// The arguments are the line, the first byte and the most bytes to take.
TEST(LineField, StopsAtTheLineFeedAndTheLimit) {
  EXPECT_EQ(line_field("abcdefgh\n", 2, 3), "cde");
  EXPECT_EQ(line_field("abcdefgh\n", 2, 30), "cdefgh");
  // Offset 3 is the line feed itself and offset 9 lies past the end; both give an empty field,
  // where a plain substr(9) would throw.
  EXPECT_EQ(line_field("abc\n", 3, 8), "");
  EXPECT_EQ(line_field("abc\n", 9, 8), "");
  // Without a line feed the field runs to the end of the bytes.
  EXPECT_EQ(line_field("abc", 1, 8), "bc");
}

}  // namespace

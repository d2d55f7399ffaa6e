#include "reading/message_viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/keyboard.h"
#include "logs/log_parser.h"
#include "reading/message_list.h"
#include "reading/parse_wait.h"
#include "reading/reading_fixture.h"
#include "support/collection_text.h"
#include "support/screen_reader.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

// Keys from the start of a run: the log (the first file listed), then
// "閲覧と部分抽出".
constexpr const char* kOpenList = "{down}{down}{enter}{enter}";

const std::string kHaiku = "若葉して窓の明るき朝餉かな";

// Board message i: number i, tag 広場, title 題i. Message 1 runs over two
// pages; message 2 holds a haiku.
std::string board_message(int i) {
  char head[160];
  std::snprintf(head, sizeof head, " %04d/0040　広場\n★タイトル (HANANO01)  91/05/12 21:30\n題%d\n\n", i, i);
  std::string body = "本文。\n";
  if (i == 1) body = std::string(450, 'x') + "\n";
  if (i == 2) body = "一句。\n　　　　　" + kHaiku + "　　花野子\n";
  return head + body;
}

// 25 board messages and a mail at the end.
std::string test_log() {
  std::string log;
  for (int i = 1; i <= 25; ++i) log += board_message(i) + "SIGNAME:HAIKU\n";
  log +=
      "#0003 (TOURI005)  91/05/20    08:15:42  受信\n"
      "発信者：TOURI005  No. 000123\n"
      "文書名：句会の日程\n"
      "\n"
      "来月の句会は第二土曜日です。\n";
  return log;
}

std::string cells(int column, int row, int n) { return screen_text(column, row, n); }

// The row under the bar (columns 9-74 in 0x26), or 0 when there is none.
int bar_row() {
  int found = 0;
  for (int row = 3; row <= 22; ++row)
    if (painted(9, 74, row, 0x26)) found = found == 0 ? row : -1;
  return found;
}

// The command item in 0x26 on row 25 (0-3), or -1 unless exactly one is.
int command_item() {
  int item = -1;
  for (int i = 0; i < 4; ++i) {
    const int column = 12 + 16 * i;
    if (painted(column, column + 7, 25, 0x26)) {
      if (item >= 0) return -1;
      item = i;
    } else if (!painted(column, column + 7, 25, 7)) {
      return -1;
    }
  }
  return item;
}

// The title of list row `row` (UTF-8, without trailing spaces).
std::string title_at(int row) {
  std::string t = cells(27, row, 20);
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

class MessageViewer : public ::testing::Test {
 protected:
  MessageViewer() { dir.write("log.txt", sjis(crlf(test_log()))); }
  TempDir dir;
  Session s{dir.path()};
};

TEST_F(MessageViewer, ListShowsTwentyMessagesInTheirColumns) {
  s.keys(kOpenList).check([&] {
    for (int i = 1; i <= 20; ++i) {
      const int row = 2 + i;
      EXPECT_EQ(cells(9, row, 9), "広場     ") << i;
      char number[8];
      std::snprintf(number, sizeof number, "%04d", i);
      EXPECT_EQ(cells(18, row, 9), std::string(number) + "     ") << i;
      EXPECT_EQ(title_at(row), "題" + std::to_string(i)) << i;
      if (row == 3) continue;
      EXPECT_TRUE(painted(9, 12, row, 4)) << i;
      EXPECT_TRUE(painted(18, 21, row, 5)) << i;
      EXPECT_TRUE(painted(27, 29, row, 7)) << i;
    }
    EXPECT_EQ(screen_row(23), std::string(80, ' '));
    EXPECT_EQ(screen_row(24), std::string(80, ' '));
    EXPECT_EQ(bar_row(), 3);
    EXPECT_EQ(cells(12, 25, 8), "終　　了");
    EXPECT_EQ(cells(28, 25, 8), "表示切替");
    EXPECT_EQ(cells(44, 25, 8), "俳句抽出");
    EXPECT_EQ(cells(60, 25, 8), "縦書閲覧");
    EXPECT_EQ(command_item(), 3);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(MessageViewer, ListKeys) {
  struct Case {
    std::string keys;
    int bar, selected_title, first_title, command;
  };
  auto times = [](const char* key, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += key;
    return out;
  };
  const Case cases[] = {
      {"{up}{esc}x ", 3, 1, 1, 3},                            // nothing moves at the top
      {"{down}{down}", 5, 3, 1, 3},
      {times("{down}", 19), 22, 20, 1, 3},
      {times("{down}", 21), 22, 22, 3, 3},                  // scrolled by one line twice
      {times("{down}", 30), 22, 26, 7, 3},                  // the mail is the last
      {times("{down}", 21) + times("{up}", 20), 3, 2, 2, 3},  // and back up
      {"{right}", 3, 1, 1, 0},                              // wraps to "終　　了"
      {"{left}", 3, 1, 1, 2},
      {"{left}{left}{left}{left}", 3, 1, 1, 3},
      {"{right}{right}{left}", 3, 1, 1, 0},
  };
  for (const Case& c : cases) {
    TempDir d;
    d.write("log.txt", sjis(crlf(test_log())));
    Session run(d.path());
    run.keys(std::string(kOpenList) + c.keys).check([&] {
      auto title = [](int n) { return n == 26 ? std::string("句会の日程") : "題" + std::to_string(n); };
      EXPECT_EQ(bar_row(), c.bar) << c.keys;
      EXPECT_EQ(title_at(c.bar), title(c.selected_title)) << c.keys;
      EXPECT_EQ(title_at(3), title(c.first_title)) << c.keys;
      EXPECT_EQ(command_item(), c.command) << c.keys;
    });
    run.run();
    EXPECT_TRUE(run.ended_by_script()) << c.keys;
  }
}

// "表示切替" shows date and sender; twice gives the first display back; the
// switch holds for the next log.
TEST_F(MessageViewer, DisplaySwitch) {
  s.keys(std::string(kOpenList) + "{left}{left}{enter}").check([&] {
    EXPECT_EQ(cells(9, 4, 9), "91/05/12 ");
    EXPECT_EQ(cells(18, 4, 9), "HANANO01 ");
    EXPECT_EQ(title_at(4), "題2");
    EXPECT_EQ(command_item(), 1);
  });
  s.keys("{enter}").check([&] { EXPECT_EQ(cells(9, 4, 9), "広場     "); });
  s.keys("{enter}{left}{enter}").check([&] { EXPECT_EQ(cells(46, 4, 11), "このﾃﾞｨﾚｸﾄﾘ"); });
  s.keys(kOpenList).check([&] {
    EXPECT_EQ(list_mode, ListMode::date_and_sender);
    EXPECT_EQ(cells(9, 3, 9), "91/05/12 ");
    EXPECT_EQ(bar_row(), 3);
    EXPECT_EQ(command_item(), 3);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

TEST_F(MessageViewer, PagesOfAMessage) {
  s.keys(std::string(kOpenList) + "{enter}").check([&] {
    EXPECT_EQ(cells(1, 25, 20), "★タイトル：題1     ");
    EXPECT_TRUE(painted(1, 12, 25, 0x24));
    EXPECT_TRUE(painted(13, 15, 25, 0x25));
    EXPECT_EQ(cells(61, 25, 19), " ESC:中止 ANY:次頁 ");
    // The first of the 450 letters heads the first column.
    EXPECT_EQ(cells(72, 3, 1), "x");
    const char* more[] = {"次 ", "頁 ", "あ ", "り "};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells(2, 20 + i, 3), more[i]);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(painted(2, 4, 20 + i, 7));
  });
  // The second page ends the message: its last 50 letters and no mark.
  s.keys("x").check([&] {
    EXPECT_EQ(cells(66, 12, 1), "x");
    EXPECT_EQ(cells(66, 13, 1), " ");
    EXPECT_EQ(cells(63, 3, 1), " ");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells(2, 20 + i, 3), "　 ");
  });
  // A key after the last page, and ESC on any page, go back to the list at
  // the message that was read.
  s.keys("x").check([&] {
    EXPECT_EQ(bar_row(), 3);
    EXPECT_EQ(title_at(3), "題1");
    EXPECT_EQ(command_item(), 3);
  });
  s.keys("{down}{down}{enter}").check([&] { EXPECT_EQ(cells(1, 25, 20), "★タイトル：題3     "); });
  s.keys("{esc}").check([&] {
    EXPECT_EQ(bar_row(), 5);
    EXPECT_EQ(title_at(5), "題3");
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// A message that fills its one page exactly: no "次頁あり" on it, and a key
// goes back to the list, with no blank page between.
TEST(MessageViewerPages, MessageThatFillsExactlyOnePage) {
  std::string body;
  for (int k = 0; k < 20; ++k) {
    for (int i = 0; i < 19; ++i) body += "あ";
    body += "。\n";
  }
  TempDir dir;
  dir.write("log.txt", sjis(crlf(" 0001/0040　広場\n★タイトル (HANANO01)  91/05/12 21:30\n題1\n\n" + body +
                                 "SIGNAME:HAIKU\n")));
  Session s(dir.path());
  s.keys(std::string(kOpenList) + "{enter}").check([&] {
    EXPECT_EQ(cells(1, 25, 20), "★タイトル：題1     ");
    // The twentieth line in the last column.
    EXPECT_EQ(cells(9, 3, 1), "あ");
    EXPECT_EQ(cells(9, 22, 1), "︒");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(cells(2, 20 + i, 3), "　 ");
      EXPECT_TRUE(painted(2, 4, 20 + i, 7));
    }
  });
  s.keys("x").check([&] {
    EXPECT_EQ(bar_row(), 3);
    EXPECT_EQ(title_at(3), "題1");
    EXPECT_EQ(command_item(), 3);
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

// "俳句抽出" offers the message's haiku; leaving the list gathers what was
// taken into the month's collection.
TEST_F(MessageViewer, ExtractingFromOneMessage) {
  s.keys(std::string(kOpenList) + "{down}{left}{enter}").check([&] {
    EXPECT_EQ(cells(11, 7, 32), "【 " + kHaiku + " 】");
    EXPECT_EQ(cells(27, 13, 14), "抽出しますか？");
  });
  s.keys("{enter}").check([&] { EXPECT_TRUE(s.screen_contains("抽出しました！")); });
  s.keys("x").check([&] {
    EXPECT_EQ(bar_row(), 4);
    EXPECT_EQ(title_at(4), "題2");
    EXPECT_EQ(command_item(), 2);
    EXPECT_FALSE(s.screen_contains("抽出しますか？"));
  });
  s.keys("{left}{left}{enter}").check([&] {
    EXPECT_EQ(utf8(dir.read("91年05月.HIK")), collection_header("91年05月") + haiku_line(kHaiku, "花野子"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "91年05月.$$$"));
  });
  s.run();
  EXPECT_TRUE(s.ended_by_script());
}

class MessageListAlone : public ReadingTest {};

TEST_F(MessageListAlone, NoMessagesIsSaidWithoutWaiting) {
  dos::File log;
  message_count = 0;
  EXPECT_FALSE(stops_waiting([&] { EXPECT_EQ(message_list(log), 0); }));
  EXPECT_EQ(text_at(35, 11, 22), "メッセージがありません");
}

// A log of 100 000 messages: the list and the pages reach its last ones.
TEST_F(MessageListAlone, HundredThousandMessages) {
  std::string log_text;
  for (int i = 1; i <= 100000; ++i) log_text += board_message(i > 2 ? i : 3);
  write_sjis("BIG.TXT", log_text);
  dos::File log;
  ASSERT_TRUE(log.open(dos_path("BIG.TXT"), "r"));
  message_count = 0;
  log_parse(log);
  ASSERT_EQ(message_count, 100000);
  list_selected = 100000;
  list_row = 22;
  list_bottom = 100001;
  keys({kKeyDown, kKeyUp, kKeyReturn});
  EXPECT_TRUE(stops_waiting([&] { message_viewer(log); }));
  EXPECT_EQ(text_at(1, 25, 20), "★タイトル：題99999 ");
  EXPECT_EQ(text_at(72, 3, 2), "本");
  log_release();
}

}  // namespace

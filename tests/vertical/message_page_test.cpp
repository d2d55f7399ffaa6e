#include "vertical/message_page.h"

#include <map>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "support/temp_dir.h"
#include "vertical/page_grid.h"
#include "vertical_fixture.h"

namespace {

// Kana that change from character to character (UTF-8, three bytes each).
std::string kana_run(size_t from, size_t n) {
  const std::string cycle = "あいうえおかきくけこさしすせそたちつてと";
  std::string out;
  for (size_t i = from; i < from + n; ++i) out += cycle.substr((i % 20) * 3, 3);
  return out;
}

struct Page {
  std::string grid;
  int more;
};

class MessagePage : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    dos::drives_init(dir.str());
  }

  // Pages through the body (UTF-8, LF) as the viewer does, from the start
  // of the file until the builder lowers page_more.
  std::vector<Page> page_through(const std::string& body, bool crlf = true) {
    const std::string bytes = sjis(body);
    dir.write("LOG.TXT", crlf ? with_crlf(bytes) : bytes);
    std::vector<Page> pages;
    dos::File file;
    if (!file.open("LOG.TXT", "r")) {
      ADD_FAILURE() << "not opened";
      return pages;
    }
    page_more = true;
    while (pages.empty() || pages.back().more == 1) {
      if (pages.size() == 20) {
        ADD_FAILURE() << "the message never ends";
        break;
      }
      build_message_page(file);
      pages.push_back({page_grid.text(), page_more});
    }
    return pages;
  }

  TempDir dir;
};

// Where a message ends, how its lines run on and where its columns break.
TEST_F(MessagePage, EndsAndLineTreatment) {
  struct Case {
    const char* what;
    std::string body;  // UTF-8, LF
    Columns columns;   // of the single page
  };
  const Case cases[] = {
      {"a board title in the '/' form ends the message before its number line",
       "本文です\n 0013/0040　広場\n★タイトル (HANANO01)  91/05/14 22:05\n次の本文\n",
       {{71, "本文です"}}},
      {"in the '-' form the message ends at the title line itself",
       "本文です\n 0013/0040　広場\n★タイトル (HANANO01)  91-05-14 22:05\n次の本文\n",
       {{71, "本文です0013/0040　広場"}}},
      {"a mail header", "本文\n#0003 (TOURI005)  91/05/20    08:15:42\n次\n", {{71, "本文"}}},
      {"a signature name", "本文\nSIGNAME:HAIKU\n次\n", {{71, "本文"}}},
      {"a command line", "本文\nコマンド=B\n次\n", {{71, "本文"}}},
      {"a title line of the wrong shape is text", "本文\n★タイトル (HANANO01)\n",
       {{71, "本文★タイトル ︵HANANO01︶"}}},
      {"the end of the file", "本文\n続き", {{71, "本文続き"}}},
      {"prompt lines are skipped", "本文\n番号またはコマンド(?=ヘルプ) >N\n続き\n", {{71, "本文続き"}}},
      {"a haiku line runs on without its indent", "前文\n　　　　　若葉して　　花野子\n",
       {{71, "前文若葉して　　花野子"}}},
      {"leading blanks of either width in any mix", " 　 　あ\n  い\n", {{71, "あい"}}},
      {"a line of spaces takes no room", "あ\n　 　 \nい\n", {{71, "あい"}}},
      {"a full stop at the line end ends the column", "文一。\n文二\n", {{71, "文一︒"}, {68, "文二"}}},
      {"so do 」 and 』", "「文一」\n『文二』\n文三\n", {{71, "﹁文一﹂"}, {68, "﹃文二﹄"}, {65, "文三"}}},
      {"a full stop inside the line does not", "文一。文二\n文三\n", {{71, "文一︒文二文三"}}},
      {"other closing brackets do not", "（文一）\n文二\n", {{71, "︵文一︶文二"}}},
      {"an empty line leaves one blank column", "あ\n\nい\n", {{71, "あ"}, {65, "い"}}},
      {"empty lines at the top of the page are ignored", "\n\nあ\n", {{71, "あ"}}},
      {"after a column break an empty line leaves one blank column", "あ。\n\nい\n",
       {{71, "あ︒"}, {65, "い"}}},
      {"digits stay as they are", "１２月3日\n", {{71, "１２月3日"}}},
  };
  for (const Case& c : cases) {
    for (bool crlf : {true, false}) {
      const std::vector<Page> pages = page_through(c.body, crlf);
      ASSERT_EQ(pages.size(), 1u) << c.what;
      EXPECT_EQ(pages[0].more, 0) << c.what;
      SCOPED_TRACE(c.what);
      expect_page(pages[0].grid, c.columns);
    }
  }
}

// Running text fills column after column; the next page starts with the
// first character the page did not show.
TEST_F(MessagePage, RunningTextOverPages) {
  // 500 characters on one line: 1000 bytes and more, read in pieces.
  // Two half-width letters in front put a piece end inside a character.
  const std::string text = "ab" + kana_run(0, 500);
  const std::vector<Page> pages = page_through(text + "\nSIGNAME:X\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].more, 1);
  EXPECT_EQ(pages[1].more, 0);
  Columns first = {{71, "ab" + kana_run(0, 18)}};
  for (size_t k = 1; k < 20; ++k) first[kColumns[k]] = kana_run(18 + 20 * (k - 1), 20);
  expect_page(pages[0].grid, first);
  Columns second;
  for (size_t k = 0; k < 6; ++k) second[kColumns[k]] = kana_run(398 + 20 * k, k < 5 ? 20 : 2);
  expect_page(pages[1].grid, second);
}

// A message that fills its page exactly ends on that page: what follows is
// looked at before another page is offered, and a page that would only
// find the end is none. Lines that show nothing at a page's top change
// nothing; one character more is a second page.
TEST_F(MessagePage, MessageThatFillsExactlyOnePage) {
  std::string body;
  for (size_t k = 0; k < 20; ++k) body += kana_run(k, 19) + "。\n";
  struct Case {
    const char* what;
    std::string end;
    Columns second;  // of a second page; none when empty
  };
  const Case cases[] = {
      {"SIGNAME", "SIGNAME:X\n", {}},
      {"the next board message", " 0013/0040　広場\n★タイトル (HANANO01)  91/05/14 22:05\n", {}},
      {"the end of the file", "", {}},
      {"empty lines, blanks and a prompt before the end", "\n　 \n番号またはコマンド？\n\nSIGNAME:X\n", {}},
      {"one character more", "\nあ\nSIGNAME:X\n", {{71, "あ"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Page> pages = page_through(body + c.end);
    ASSERT_EQ(pages.size(), c.second.empty() ? 1u : 2u);
    EXPECT_EQ(pages[0].more, c.second.empty() ? 0 : 1);
    EXPECT_EQ(column_text(pages[0].grid, 8), kana_run(19, 19) + "︒");
    if (!c.second.empty()) {
      expect_page(pages[1].grid, c.second);
      EXPECT_EQ(pages[1].more, 0);
    }
  }
}

}  // namespace

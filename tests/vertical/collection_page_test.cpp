#include "vertical/collection_page.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "logs/haiku_entry.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "support/temp_dir.h"
#include "vertical/page_grid.h"
#include "vertical_fixture.h"

namespace {

// The i-th character of UTF-8 text made of three-byte characters only.
std::string nth(const std::string& text, size_t i) { return text.substr(i * 3, 3); }
std::string chars(const std::string& text, size_t from, size_t to) { return text.substr(from * 3, (to - from) * 3); }
size_t length(const std::string& text) { return text.size() / 3; }

const std::string kBlankGrid = repeat(std::string(73, ' ') + "\n", 21);

struct Haiku {
  std::string text, pen;
};

const Haiku kHaiku[] = {
    {"若葉して窓の明るき朝餉かな", "花野子"},
    {"田を植ゑて水の匂ひの夕べかな", "風太"},
    {"故郷の川に映れる雲の峰の影いつまでも消えずに見送る母よ", "山田一郎"},  // 27 characters
    {"紫陽花の色かはりゆく雨の朝", "花野子"},
    {"夏草や風の行方を追ひかけて", "青嵐"},
    {"蝉しぐれ石段長き寺の午後", "風太"},
    {"夕立の去りて街の灯濡れにけり", "小春"},
    {"白南風や沖へ沖へと帆の光る", "青嵐"},
    {"風鈴の音ひとつ置く夜の縁側", "五月女"},
    {"ひまはりの丈を越えたる子の背丈", "小春"},
};
const Haiku& haiku(size_t i) { return kHaiku[i % std::size(kHaiku)]; }

// A haiku line as the program writes it into a collection (Shift-JIS, LF).
std::string haiku_line(size_t i) {
  HaikuEntry entry;
  std::strcpy(entry.haiku_text, sjis(haiku(i).text).c_str());
  std::strcpy(entry.pen_name, sjis(haiku(i).pen).c_str());
  return extraction_line(entry);
}

// A collection of `count` haiku: the header line, an empty line, the haiku.
std::string collection(size_t count) {
  std::string text = sjis("【91年05月投句一覧】\n\n");
  for (size_t i = 0; i < count; ++i) text += haiku_line(i);
  return text;
}

// The two columns a haiku line takes: the haiku from the top, filled with
// spaces to the foot of the column; then the rest of the 31 characters, the
// three half-width spaces and the pen-name block. A haiku of more than 20
// characters runs on into the second column.
std::pair<std::string, std::string> haiku_columns(size_t i) {
  const std::string& text = haiku(i).text;
  const std::string& pen = haiku(i).pen;
  const std::string block = "   ︻" + pen + repeat("　", 5 - length(pen)) + "︼";
  if (length(text) <= 20) return {text + repeat("　", 20 - length(text)), repeat("　", 10) + block};
  return {chars(text, 0, 20), chars(text, 20, length(text)) + repeat("　", 31 - length(text)) + block};
}

// The columns of haiku first, first + 1, ... from column position `at` on.
void add_haiku(Columns& columns, size_t first, size_t count, size_t at) {
  for (size_t k = 0; k < count; ++k) {
    auto [right, left] = haiku_columns(first + k);
    columns[kColumns[at + 2 * k]] = right;
    columns[kColumns[at + 2 * k + 1]] = left;
  }
}

// Twenty 林 fill one column; the line end at the full column moves on.
std::string full_columns(size_t n) { return repeat(sjis(repeat("林", 20)) + "\n", n); }

// A long line of kana that change from character to character.
std::string kana_run(size_t n) {
  const std::string cycle = "あいうえおかきくけこ";
  std::string out;
  for (size_t i = 0; i < n; ++i) out += nth(cycle, i % 10);
  return out;
}

class VerticalCollectionPage : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    dos::drives_init(dir.str());
  }

  struct Pages {
    std::vector<int64_t> starts;
    std::vector<std::string> grids;
  };

  // Pages through the file the way the viewer counts its pages and the
  // export writes them.
  Pages page_through(const std::string& bytes) {
    dir.write("T.HIK", bytes);
    Pages pages;
    dos::File file;
    if (!file.open("T.HIK", "r")) {
      ADD_FAILURE() << "not opened";
      return pages;
    }
    for_each_collection_page(file, [&](int64_t start) {
      pages.starts.push_back(start);
      pages.grids.emplace_back(page_grid.text());
    });
    return pages;
  }

  TempDir dir;
};

TEST_F(VerticalCollectionPage, CollectionAsTheProgramWritesIt) {
  const std::string text = collection(20);
  const Pages pages = page_through(with_crlf(text));
  ASSERT_EQ(pages.grids.size(), 3u);

  // Page 1: the title, a blank column, four haiku on the right half and
  // five on the left.
  Columns first = {{71, "︻九一年〇五月投句一覧︼"}};
  add_haiku(first, 0, 4, 2);
  add_haiku(first, 4, 5, 10);
  expect_page(pages.grids[0], first);
  // The pen-name block stands in rows 13-19 of a haiku's second column; the
  // 】 of the 27-character haiku hangs in row 20.
  EXPECT_EQ(cell_text(pages.grids[0], 12, 62), " ");
  EXPECT_EQ(cell_text(pages.grids[0], 13, 62), "︻");
  EXPECT_EQ(cell_text(pages.grids[0], 19, 62), "︼");
  EXPECT_EQ(cell_text(pages.grids[0], 20, 62), " ");
  EXPECT_EQ(cell_text(pages.grids[0], 20, 50), "︼");

  // Later pages: five haiku per half.
  Columns second;
  add_haiku(second, 9, 5, 0);
  add_haiku(second, 14, 5, 10);
  expect_page(pages.grids[1], second);
  Columns third;
  add_haiku(third, 19, 1, 0);
  expect_page(pages.grids[2], third);

  // Line feeds without carriage returns give the same pages.
  EXPECT_EQ(page_through(text).grids, pages.grids);
}

// A page with nothing on it after the last page with text is no page: a
// text that ends where a page fills has no blank page after it. Blank pages
// that markers make inside stay; an empty file keeps its one page.
TEST_F(VerticalCollectionPage, PageCounts) {
  struct Case {
    const char* what;
    std::string text;   // Shift-JIS, LF
    const char* pages;  // a page with text 'x', a blank one '.'
  };
  const std::string markers = "$$$$$\n$$$$$\n";
  const Case cases[] = {
      {"an empty file is one blank page", "", "."},
      {"a collection that fills one page", collection(9), "x"},
      {"one haiku more goes to page 2", collection(10), "xx"},
      {"two full pages", collection(19), "xx"},
      {"three full pages", collection(29), "xxx"},
      {"full columns to the end of the page, line end and all", full_columns(20), "x"},
      {"the same without the last line end", full_columns(20).substr(0, full_columns(20).size() - 1), "x"},
      {"a marker ending the page as the last line", sjis("林\n$$$$$\n林\n$$$$$\n"), "x"},
      {"an empty line after a full page", full_columns(20) + "\n\n", "x"},
      {"a picture tag after a full page", collection(9) + "GAZOU=SAKURA.KRC\n", "x"},
      {"a page of markers between two pages", sjis("林\n") + markers + markers + sjis("林\n"), "x.x"},
      {"two pages of markers between two pages", sjis("林\n") + markers + markers + markers + sjis("林\n"), "x..x"},
      {"pages of markers after the last text", sjis("林\n") + markers + markers + markers, "x"},
      {"nothing but markers and a picture tag", markers + markers + "GAZOU=SAKURA.KRC\n", "."},
      {"0x1A ends the file", sjis("林\x1A林林\n"), "x"},
  };
  for (const Case& c : cases) {
    for (bool crlf : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (crlf ? ", CR LF" : ", LF"));
      const Pages pages = page_through(crlf ? with_crlf(c.text) : c.text);
      std::string shape;
      for (const std::string& grid : pages.grids) shape += grid == kBlankGrid ? '.' : 'x';
      EXPECT_EQ(shape, c.pages);
      for (size_t n = 1; n < pages.starts.size(); ++n) EXPECT_GT(pages.starts[n], pages.starts[n - 1]) << n;
    }
  }
}

// Each page starts at the first byte that the page before did not show.
TEST_F(VerticalCollectionPage, NextPageStartsAtTheFirstUnusedByte) {
  struct Case {
    const char* what;
    std::string before, rest;  // Shift-JIS, LF: page 1 shows `before`, page 2 begins with `rest`
    std::string first_column;  // UTF-8: what page 2 shows in its first column
  };
  const std::string long_line = kana_run(450);
  std::string nine = collection(9);
  nine.pop_back();  // its last line end goes to page 2
  const Case cases[] = {
      {"a page ending right before a line end", nine, "\n" + haiku_line(9),
       haiku_columns(9).first},
      {"a page ending inside a line", full_columns(19) + sjis(repeat("林", 20)), sjis("森川山海空\n"),
       "森川山海空"},
      {"a page ending inside a last line without line end", full_columns(19) + sjis(repeat("林", 20)),
       sjis("森川山海空"), "森川山海空"},
      {"a page ending inside a line cut by 0x1A", full_columns(19) + sjis(repeat("林", 20)),
       sjis("森川山海空\x1A海"), "森川山海空"},
      {"a page filled by the blank column of an empty line", full_columns(19) + sjis("山山山山山\n"),
       sjis("\n海\n"), "海"},
      {"a marker on the left half", sjis("林\n$$$$$\n林\n$$$$$\n"), sjis("海\n"), "海"},
      {"a page ending inside a piece of a long line", sjis("林\nx" + chars(long_line, 0, 398)),
       sjis(chars(long_line, 398, 450) + "\n"), chars(long_line, 398, 418)},
  };
  for (const Case& c : cases) {
    for (bool crlf : {true, false}) {
      const std::string bytes = crlf ? with_crlf(c.before + c.rest) : c.before + c.rest;
      const std::string rest = crlf ? with_crlf(c.rest) : c.rest;
      const Pages pages = page_through(bytes);
      ASSERT_GE(pages.starts.size(), 2u) << c.what;
      EXPECT_EQ(pages.starts[0], 0) << c.what;
      EXPECT_EQ(bytes.substr(static_cast<size_t>(pages.starts[1])), rest) << c.what << (crlf ? ", CR LF" : ", LF");
      EXPECT_EQ(column_text(pages.grids[1], 71), c.first_column) << c.what << (crlf ? ", CR LF" : ", LF");
    }
  }
}

TEST_F(VerticalCollectionPage, Layouts) {
  struct Case {
    const char* what;
    const char* text;  // UTF-8, LF
    Columns columns;
  };
  const Case cases[] = {
      {"a line that does not end its column is followed in it", "林\n森\n", {{71, "林森"}}},
      {"an indented line after an open column begins the next one", "林\n　森\n", {{71, "林"}, {68, "　森"}}},
      {"an indented line after 」 begins the next column, no blank between", "「林」\n　森\n",
       {{71, "﹁林﹂"}, {68, "　森"}}},
      {"an indented line at the top of the page stays there", "　森\n", {{71, "　森"}}},
      {"。 at the line end ends the column, 、 does not", "林。\n森、\n山\n", {{71, "林︒"}, {68, "森︑山"}}},
      {"two empty lines in a column leave two blank columns", "林\n\n\n森\n", {{71, "林"}, {62, "森"}}},
      {"an empty line after an ended column leaves one blank column", "林。\n\n森\n", {{71, "林︒"}, {65, "森"}}},
      {"empty lines at the top of the page are ignored", "\n\n林\n", {{71, "林"}}},
      {"$$$$$ at the start of a page leaves the right half blank", "$$$$$\n林\n", {{35, "林"}}},
      {"$$$$$ on the right half goes on at the left half, whose top ignores empty lines", "林\n$$$$$\n\n\n森\n",
       {{71, "林"}, {35, "森"}}},
      {"without picture tags", "「林」\n「森」\n", {{71, "﹁林﹂"}, {68, "﹁森﹂"}}},
      {"a picture tag takes no room", "「林」\nGAZOU=HANA.KRC\n「森」\n", {{71, "﹁林﹂"}, {68, "﹁森﹂"}}},
      {"wherever the tag stands in its line", "「林」\n　森　GAZOU=HANA.KRC\n「森」\n",
       {{71, "﹁林﹂"}, {68, "﹁森﹂"}}},
      {"half-width digits of a title become kanji numerals", "【99年01月投句一覧】\n",
       {{71, "︻九九年〇一月投句一覧︼"}}},
      {"full-width digits too", "１２３\n", {{71, "一二三"}}},
      {"0x1A ends the file", "林\x1A森\n", {{71, "林"}}},
      {"a last line without line end", "林\n森", {{71, "林森"}}},
  };
  for (const Case& c : cases) {
    for (bool crlf : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (crlf ? ", CR LF" : ", LF"));
      const std::string text = sjis(c.text);
      const Pages pages = page_through(crlf ? with_crlf(text) : text);
      ASSERT_EQ(pages.grids.size(), 1u);
      expect_page(pages.grids[0], c.columns);
    }
  }
}

// Lines longer than 80 bytes come in pieces; a two-byte character across
// the end of a piece is laid out whole.
TEST_F(VerticalCollectionPage, LongLineKeepsEveryCharacterWhole) {
  const std::string run = kana_run(100);  // the 40th character crosses byte 80
  for (bool crlf : {true, false}) {
    const std::string text = sjis("x" + run + "\n");
    const Pages pages = page_through(crlf ? with_crlf(text) : text);
    ASSERT_EQ(pages.grids.size(), 1u);
    expect_page(pages.grids[0], {{71, "x" + chars(run, 0, 19)},
                                 {68, chars(run, 19, 39)},
                                 {65, chars(run, 39, 59)},
                                 {62, chars(run, 59, 79)},
                                 {59, chars(run, 79, 99)},
                                 {56, chars(run, 99, 100)}});
  }
}

}  // namespace

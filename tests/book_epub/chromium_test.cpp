// The site and the e-book's pages in headless Chromium: columns that run
// top to bottom and right to left, the vertical forms, the search box,
// the pictures at their size; a screenshot of the first month is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "book/book_fixture.h"
#include "book_epub/chromium_page.h"

namespace {

void copy_samples(const TempDir& dir) {
  for (const char* name : {"91年04月.HIK", "91年06月.HIK", "FUJI.KRC", "UME.HGR"})
    dir.write(name, file_bytes(sample_path(name)));
}

// The boxes of the haiku of the page, in order, as "x y width height;".
const char kHaikuBoxes[] = R"js(Array.from(document.querySelectorAll("p.haiku")).map(function (p) {
  var r = p.querySelector(".text").getBoundingClientRect();
  return [r.left, r.top, r.width, r.height].join(" ");
}).join(";"))js";

struct Box {
  double x, y, width, height;
};

std::vector<Box> boxes_of(const std::string& text) {
  std::vector<Box> boxes;
  std::istringstream in(text);
  std::string one;
  while (std::getline(in, one, ';')) {
    std::istringstream numbers(one);
    Box b{};
    numbers >> b.x >> b.y >> b.width >> b.height;
    boxes.push_back(b);
  }
  return boxes;
}

// Each haiku a column taller than wide, each next one left of the one
// before it.
void expect_vertical(ChromiumPage& page, const std::string& where) {
  const std::vector<Box> boxes = boxes_of(page.evaluate(kHaikuBoxes));
  ASSERT_GT(boxes.size(), 3u) << where << " " << page.error();
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GT(boxes[i].height, 2 * boxes[i].width) << where << " haiku " << i + 1;
    if (i > 0) {
      EXPECT_LE(boxes[i].x + boxes[i].width, boxes[i - 1].x + 0.5) << where << " haiku " << i + 1;
    }
  }
}

class Browser : public testing::Test {
 protected:
  void SetUp() override {
    copy_samples(dir_);
    dir_.write("92年01月.HIK", collection_bytes("92年01月", {haiku_line("12時の鐘(かね)「遠く」ひびく", "鐘")}));
    ASSERT_EQ(run_book(dir_, "--site site 91年04月.HIK 91年06月.HIK 92年01月.HIK").code, 0);
    ASSERT_TRUE(page_.started()) << page_.error();
  }
  std::string site(const std::string& file) const { return "file://" + dir_.str() + "/site/" + file; }

  TempDir dir_;
  ChromiumPage page_{800, 600};
};

TEST_F(Browser, MonthPagesRunInColumnsFromTheRightAndAScreenshotIsKept) {
  ASSERT_TRUE(page_.open(site("month-001.html"))) << page_.error();
  expect_vertical(page_, "april");
  std::filesystem::create_directories(VELDOR_SCREENSHOTS);
  const std::string png = page_.screenshot();
  ASSERT_EQ(png.substr(1, 3), "PNG");
  std::ofstream(VELDOR_SCREENSHOTS "/site-month-001.png", std::ios::binary) << png;
  ASSERT_TRUE(page_.open(site("month-002.html"))) << page_.error();
  expect_vertical(page_, "june");
}

TEST_F(Browser, DigitsAcrossTheColumnBracketsTurned) {
  ASSERT_TRUE(page_.open(site("month-003.html"))) << page_.error();
  // "12" set in the space of one character, upright.
  const std::string tcy = page_.evaluate(
      "(function(){var r=document.querySelector('p.haiku .tcy').getBoundingClientRect();"
      "var c=document.querySelector('p.haiku .text').getBoundingClientRect();"
      "return [r.width,r.height,c.width].join(' ');})()");
  std::istringstream in(tcy);
  double width = 0, height = 0, column = 0;
  in >> width >> height >> column;
  EXPECT_GT(width, 0) << tcy << page_.error();
  EXPECT_LE(width, column + 0.5) << tcy;
  EXPECT_LT(height, column * 1.3) << "one character's room: " << tcy;
  // A half-width bracket lies turned in the column: its box wider than tall.
  const std::string bracket = page_.evaluate(
      "(function(){var t=document.querySelector('p.haiku .text');var s=t.textContent;"
      "var n=t.firstChild.nextSibling;var r=document.createRange();var i=n.textContent.indexOf('(');"
      "r.setStart(n,i);r.setEnd(n,i+1);var b=r.getBoundingClientRect();return [b.width,b.height].join(' ');})()");
  std::istringstream bin(bracket);
  double bw = 0, bh = 0;
  bin >> bw >> bh;
  EXPECT_GT(bw, bh) << bracket << page_.error();
}

// The search box after typing `query`: the count line and each result as
// "text|pen|link", one a line.
std::string search(ChromiumPage& page, const std::string& query) {
  return page.evaluate(
      "(function(){var b=document.getElementById('search');b.value=" + std::string("\"") + query +
      "\";b.dispatchEvent(new Event('input'));"
      "var out=[document.getElementById('result-count').textContent];"
      "document.querySelectorAll('#results li').forEach(function(li){var a=li.querySelector('a');"
      "out.push(a.textContent+'|'+li.querySelector('.pen').textContent+'|'+a.getAttribute('href'));});"
      "return out.join('\\n');})()");
}

TEST_F(Browser, SearchFindsAWordOfAnotherMonthAndAPenNameButNoHalfCharacter) {
  ASSERT_TRUE(page_.open(site("index.html"))) << page_.error();
  EXPECT_EQ(search(page_, "富士"), "1句\nあかつきの「富士」を映して湖しづか|山彦|month-002.html#h2") << page_.error();
  const std::string pen = search(page_, "山彦");
  EXPECT_NE(pen.find("|山彦|month-002.html#h2"), std::string::npos) << pen;
  // の is 82 CC in Shift-JIS, ﾌ is CC: no haiku holds ﾌ.
  EXPECT_EQ(search(page_, "ﾌ"), "見つかりません");
  EXPECT_EQ(search(page_, ""), "");
  // A result's link leads to its haiku.
  ASSERT_TRUE(page_.open(site("month-002.html#h2"))) << page_.error();
  EXPECT_EQ(page_.evaluate("document.querySelector(':target .text').textContent"), "あかつきの「富士」を映して湖しづか");
}

TEST_F(Browser, APictureShowsAtItsSizeDotForDot) {
  ASSERT_TRUE(page_.open(site("month-002.html"))) << page_.error();
  EXPECT_EQ(page_.evaluate("(function(){var i=document.querySelector('figure.picture img');"
                           "var r=i.getBoundingClientRect();return [i.complete,i.naturalWidth,i.naturalHeight,"
                           "r.width,r.height,getComputedStyle(i).imageRendering].join(' ');})()"),
            "true 400 300 400 300 pixelated");
}

TEST(BrowserPhone, AMonthFitsTheScreenHighAndScrollsSideways) {
  TempDir dir;
  copy_samples(dir);
  ASSERT_EQ(run_book(dir, "--site site 91年04月.HIK").code, 0);
  ChromiumPage page(800, 600);
  ASSERT_TRUE(page.started()) << page.error();
  ASSERT_TRUE(page.emulate_phone(375, 667)) << page.error();
  ASSERT_TRUE(page.open("file://" + dir.str() + "/site/month-001.html")) << page.error();
  // The page at the phone's width, nothing below or beside the screen;
  // the columns scroll sideways inside it; the first haiku in the first
  // view.
  EXPECT_EQ(page.evaluate("(function(){var d=document.documentElement,m=document.querySelector('main');"
                          "var first=document.querySelector('p.haiku').getBoundingClientRect();"
                          "return [innerWidth,d.scrollHeight<=innerHeight,d.scrollWidth<=innerWidth,"
                          "m.scrollWidth>m.clientWidth,"
                          "first.left>=0&&first.right<=innerWidth&&first.bottom<=innerHeight].join(' ');})()"),
            "375 true true true true")
      << page.error();
}

TEST(BrowserEpub, TheEbookPagesOpenAsXhtmlInColumns) {
  TempDir dir;
  copy_samples(dir);
  ASSERT_EQ(run_book(dir, "--epub 91年04月.HIK 91年06月.HIK -o book.epub").code, 0);
  ASSERT_EQ(run_tool("cd '" + dir.str() + "' && mkdir open && cd open && unzip -q ../book.epub").code, 0);
  ChromiumPage page(800, 600);
  ASSERT_TRUE(page.started()) << page.error();
  for (const char* month : {"month-001.xhtml", "month-002.xhtml"}) {
    ASSERT_TRUE(page.open("file://" + dir.str() + "/open/EPUB/" + month)) << page.error();
    // Parsed as XML: an XHTML document has no quirks and its own namespace.
    EXPECT_EQ(page.evaluate("document.contentType + ' ' + document.documentElement.namespaceURI"),
              "application/xhtml+xml http://www.w3.org/1999/xhtml");
    EXPECT_EQ(page.evaluate("getComputedStyle(document.documentElement).writingMode"), "vertical-rl");
    expect_vertical(page, month);
  }
}

}  // namespace

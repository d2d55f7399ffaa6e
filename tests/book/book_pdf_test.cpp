// veldor-book --pdf on the sample collections and on a table of hard
// cases, its PDF read back by the tools a member has: pdffonts, qpdf,
// pdftotext, pdfimages, pdftoppm and Ghostscript.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "book_pdf/vertical_setter.h"
#include "support/sjis_text.h"
#include "vertical/page_grid.h"

namespace {

// The lead byte tells the length and each further byte carries six bits: 春, U+6625, takes the
// third branch and becomes E6 98 A5.
std::string utf8_of(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// What the book gives back for a haiku: the text as it is set (half-width
// kana full width).
std::string as_set(const std::string& text) { return utf8_of(book_pdf::characters_to_set(text)); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every text line of the book after its title page, in order.
std::vector<std::string> book_lines(const std::string& pdf) {
  std::vector<std::string> all;
  const auto pages = pdf_text_pages(pdf);
  // Starting at 1 leaves out the title page, and a PDF that gave no text yields no lines. The
  // pages are joined, so a month that runs over a page break reads on without a gap.
  for (size_t p = 1; p < pages.size(); ++p) all.insert(all.end(), pages[p].begin(), pages[p].end());
  return all;
}

// The line of a haiku: its text, spaces, its pen name.
::testing::AssertionResult is_haiku_line(const std::string& line, const ExpectedHaiku& haiku) {
  // Both sides go through the program's own conversion first, since the PDF holds the characters
  // as set. The gap may be of any width because pdftotext -layout chooses it. A haiku without a
  // pen name has an empty pen, which every line ends with.
  const std::string text = as_set(haiku.text), pen = as_set(haiku.pen);
  if (!line.starts_with(text) || !line.ends_with(pen) ||
      line.substr(text.size(), line.size() - text.size() - pen.size()).find_first_not_of(' ') != std::string::npos)
    return ::testing::AssertionFailure() << "line \"" << line << "\" is not \"" << text << "  " << pen << "\"";
  return ::testing::AssertionSuccess();
}

// The months' titles and haiku of the collections, line for line.
void expect_reading_order(const std::string& pdf, const std::vector<std::string>& collections,
                          const std::vector<std::string>& titles) {
  // One position runs through all the months, so a missing or extra line shows up at the place
  // where the order breaks. A failed ASSERT leaves this function only; the test that called it
  // goes on.
  const std::vector<std::string> lines = book_lines(pdf);
  size_t at = 0;
  for (size_t c = 0; c < collections.size(); ++c) {
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(lines[at++], titles[c]);
    for (const ExpectedHaiku& h : haiku_of(collections[c])) {
      ASSERT_LT(at, lines.size()) << "missing: " << h.text;
      EXPECT_TRUE(is_haiku_line(lines[at++], h));
    }
  }
  // An empty month uses up its title line alone. Whatever is left here is text that no collection
  // accounts for, such as a title set twice.
  EXPECT_EQ(at, lines.size()) << "more lines than haiku";
}

void expect_embedded_vertical_fonts(const std::string& pdf) {
  const ToolRun fonts = run_tool("pdffonts '" + pdf + "'");
  ASSERT_EQ(fonts.code, 0) << fonts.err;
  const auto lines = lines_of(fonts.out);
  // pdffonts prints two heading lines, so three lines mean at least one font. Without this check a
  // PDF with no fonts would pass, as the loop below would not run.
  ASSERT_GE(lines.size(), 3u) << fonts.out;
  for (size_t i = 2; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("CID TrueType"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("Identity-V"), std::string::npos) << lines[i];
    // These are the columns for embedded, subset and with a Unicode map, side by side. The map is
    // what lets pdftotext give the text back.
    EXPECT_NE(lines[i].find("yes yes yes"), std::string::npos) << "embedded, subset, unicode: " << lines[i];
    EXPECT_EQ(lines[i].find("Type 3"), std::string::npos) << lines[i];
  }
}

// qpdf ends with a code other than 0 for warnings as well as errors, so the first check is the
// stricter one.
void expect_qpdf_check(const std::string& pdf) {
  const ToolRun check = run_tool("qpdf --check '" + pdf + "'");
  EXPECT_EQ(check.code, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos) << check.out;
}

int page_count(const std::string& pdf) {
  // stoi skips the blanks that pdfinfo puts after the colon. When pdfinfo fails there is no such
  // line and the count is 0.
  for (const std::string& line : lines_of(run_tool("pdfinfo '" + pdf + "'").out))
    if (line.starts_with("Pages:")) return std::stoi(line.substr(6));
  return 0;
}

// Share of the page's dots darker than mid grey.
double ink(const GreyPage& page) {
  size_t dark = 0;
  for (unsigned char d : page.dots) dark += d < 128;
  // A page that could not be rendered has no dots and counts as blank, so the callers' checks fail
  // on it and nothing is divided by zero.
  return page.dots.empty() ? 0 : static_cast<double>(dark) / static_cast<double>(page.dots.size());
}

// The book is made anew for each test. SetUp does not check the run itself: IsWrittenQuietly does,
// and the other tests see a failed run through the PDF they try to read.
class SampleBook : public testing::Test {
 protected:
  void SetUp() override {
    collections_ = {sample_path("91年04月.HIK"), sample_path("91年06月.HIK")};
    // book.pdf is a relative name and lands in dir_ because run_book changes to that directory
    // first.
    run_ = run_book(dir_, "--pdf '" + collections_[0] + "' '" + collections_[1] + "' -o book.pdf");
    pdf_ = dir_.str() + "/book.pdf";
  }
  TempDir dir_;
  std::vector<std::string> collections_;
  ToolRun run_;
  std::string pdf_;
};

TEST_F(SampleBook, IsWrittenQuietly) {
  EXPECT_EQ(run_.code, 0) << run_.err;
  EXPECT_EQ(run_.err, "");
  EXPECT_EQ(run_.out, "");
}

TEST_F(SampleBook, EmbedsItsFontAsAVerticalSubset) { expect_embedded_vertical_fonts(pdf_); }

TEST_F(SampleBook, PassesQpdfCheck) { expect_qpdf_check(pdf_); }

TEST_F(SampleBook, GivesBackEveryHaikuAsOneLineInReadingOrder) {
  const auto pages = pdf_text_pages(pdf_);
  ASSERT_FALSE(pages.empty());
  // No --title is given, so the title page names the first and the last month joined by 〜.
  EXPECT_EQ(pages[0], std::vector<std::string>{"91年04月投句一覧〜91年06月投句一覧"});
  expect_reading_order(pdf_, collections_, {"91年04月投句一覧", "91年06月投句一覧"});
}

TEST_F(SampleBook, HasABookmarkForEveryMonthAndItsTitle) {
  const ToolRun outline = run_tool("qpdf --json=2 --json-key=outlines '" + pdf_ + "'");
  ASSERT_EQ(outline.code, 0) << outline.err;
  const size_t april = outline.out.find("\"title\": \"91年04月投句一覧\"");
  const size_t june = outline.out.find("\"title\": \"91年06月投句一覧\"");
  EXPECT_NE(april, std::string::npos) << outline.out;
  EXPECT_NE(june, std::string::npos) << outline.out;
  EXPECT_LT(april, june);
  const std::string info = run_tool("pdfinfo '" + pdf_ + "'").out;
  // The run of blanks is pdfinfo's column padding and part of what is looked for. The title gives
  // the range of months, while the subject lists them with 、 between.
  EXPECT_NE(info.find("Title:           91年04月投句一覧〜91年06月投句一覧"), std::string::npos) << info;
  EXPECT_NE(info.find("Subject:         91年04月投句一覧、91年06月投句一覧"), std::string::npos) << info;
}

TEST_F(SampleBook, DrawsThePicturesSharpInTheirOwnColours) {
  const ToolRun images = run_tool("pdfimages -list '" + pdf_ + "'");
  ASSERT_EQ(images.code, 0) << images.err;
  const auto lines = lines_of(images.out);
  ASSERT_EQ(lines.size(), 4u) << images.out;  // two heading lines, two pictures
  for (size_t i = 2; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    std::string page, number, type, width, height, colour, components, bits, encoding, interpolate;
    // The columns are read by position, so all ten are taken even though three are checked. An
    // "index" image keeps a palette, 4 bits allow 16 colours in it, and no interpolation means a
    // viewer is not asked to smooth the dots.
    fields >> page >> number >> type >> width >> height >> colour >> components >> bits >> encoding >> interpolate;
    EXPECT_EQ(colour, "index") << lines[i];
    EXPECT_EQ(bits, "4") << lines[i];
    EXPECT_EQ(interpolate, "no") << lines[i];
  }
}

TEST_F(SampleBook, EveryPageRendersAlikeInPopplerAndGhostscript) {
  const int pages = page_count(pdf_);
  // The loop below would pass without looking at anything if the count were 0.
  ASSERT_GT(pages, 3);
  for (int p = 1; p <= pages; ++p) {
    // At 60 dpi an A5 page of 419.53 x 595.28 points is 349.6 x 496.1 dots, so rounding up or down
    // gives 350 or 349 across.
    const GreyPage poppler = render_with_poppler(pdf_, p, 60, dir_.str());
    const GreyPage gs = render_with_ghostscript(pdf_, p, 60, dir_.str());
    ASSERT_GT(poppler.width, 0) << "page " << p;
    // The two round the page size each their own way: a dot more or less.
    ASSERT_LE(std::abs(poppler.width - gs.width), 1) << "page " << p;
    ASSERT_LE(std::abs(poppler.height - gs.height), 1) << "page " << p;
    // On 350 x 496 dots this asks for at least 35 dark ones, enough to rule out a stray speck but
    // few enough for a page with one short line.
    EXPECT_GT(ink(poppler), 0.0002) << "page " << p << " is blank";
    EXPECT_GT(ink(gs), 0.0002) << "page " << p << " is blank";
    // Alike where it shows: the mean grey of every block of 6 x 6 dots
    // (each renderer smooths its edges its own way).
    constexpr int kBlock = 6;
    // Only the area both pages have is compared, as at() does not check its range.
    const int width = std::min(poppler.width, gs.width), height = std::min(poppler.height, gs.height);
    int blocks = 0, differ = 0;
    for (int by = 0; by + kBlock <= height; by += kBlock)
      for (int bx = 0; bx + kBlock <= width; bx += kBlock, ++blocks) {
        // The differences keep their sign, so an edge that is darker on one side and lighter on
        // the other cancels out within the block.
        int sum = 0;
        for (int y = by; y < by + kBlock; ++y)
          for (int x = bx; x < bx + kBlock; ++x) sum += poppler.at(x, y) - gs.at(x, y);
        // The mean is a whole number, so a block counts from 49 up, a sum of 1764. Seven dots
        // black in one and white in the other give 1785 and count; six give 1530, a mean of 42,
        // and do not.
        differ += std::abs(sum) / (kBlock * kBlock) > 48;
      }
    // A page of 350 x 496 dots has 58 x 82 = 4756 blocks, of which 47 may differ.
    EXPECT_LT(static_cast<double>(differ) / blocks, 0.01) << "page " << p;
  }
}

// The size is the text pdfinfo prints, in points of 72 to the inch: A5 is 148 mm wide, and 148 /
// 25.4 * 72 is 419.53. The b6 here is the JIS size, 128 x 182 mm, larger than the ISO one.
struct PaperCase {
  const char* paper;
  const char* size;
};

class PaperSize : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperSize, IsThePageSize) {
  TempDir dir;
  const ToolRun run = run_book(dir, std::string("--pdf --paper ") + GetParam().paper + " '" +
                                        sample_path("91年04月.HIK") + "' -o book.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string info = run_tool("pdfinfo '" + dir.str() + "/book.pdf'").out;
  EXPECT_NE(info.find(std::string("Page size:       ") + GetParam().size), std::string::npos) << info;
  // Another paper moves the page breaks, but the lines and their order must stay the same.
  expect_reading_order(dir.str() + "/book.pdf", {sample_path("91年04月.HIK")}, {"91年04月投句一覧"});
}

INSTANTIATE_TEST_SUITE_P(Papers, PaperSize,
                         testing::Values(PaperCase{"a5", "419.53 x 595.28 pts"}, PaperCase{"b6", "362.83 x 515.91 pts"},
                                         PaperCase{"a4", "595.28 x 841.89 pts"}),
                         [](const testing::TestParamInfo<PaperCase>& info) { return info.param.paper; });

// Every character the program turns for vertical writing, as a haiku of
// its own between two kanji.
std::vector<std::string> vertical_form_haiku() {
  std::vector<std::string> lines;
  // The trail bytes are tried under the lead byte 0x81, where Shift-JIS keeps its punctuation:
  // 0x69 makes （. Only the answer of vertical_form_of counts here; the form it writes to first and
  // second is not used.
  for (int trail = 0x40; trail <= 0xFC; ++trail) {
    uint8_t first = 0, second = 0;
    if (!vertical_form_of(static_cast<uint8_t>(trail), first, second)) continue;
    const std::string c = utf8(std::string{'\x81', static_cast<char>(trail)});
    lines.push_back(haiku_line("春" + c + "雨", "縦"));
  }
  return lines;
}

class HardCases : public testing::Test {
 protected:
  void SetUp() override {
    // The tag further down gives a bare file name, so the picture is put beside the collection.
    dir_.write("FUJI.KRC", file_bytes(sample_path("FUJI.KRC")));
    std::vector<std::string> lines = vertical_form_haiku();
    // A table that came back nearly empty would make these tests pass on little. A fatal failure
    // in SetUp also keeps the test body from running.
    ASSERT_GE(lines.size(), 30u);
    // Runs of one, two and three half-width digits, a full-width digit, half-width kana with
    // separate voicing marks, and Latin letters: text that does not go into a vertical column one
    // character after another without thought.
    for (const char* h : {"12時の鐘", "四月の1日", "123円の傘", "１日の空", "ｶﾞﾗｽ戸のﾊﾟﾝとｳﾞｨｰﾅｽ", "ABCの歌"})
      lines.push_back(haiku_line(h, "数"));
    lines.push_back("$$$$$");
    lines.push_back("GAZOU=FUJI.KRC");
    lines.push_back(haiku_line("あかつきの「富士」", "山彦"));
    // The line after the end-of-file mark must not reach the book. haiku_of stops at the same
    // mark, so if the program read on, expect_reading_order would meet a line it does not expect.
    collections_.push_back(
        dir_.write("91年04月.HIK", collection_bytes("91年04月", lines) + "\x1a" + sjis("【見えない】\r\n")).string());
    // The other two months cover a header with no haiku and lines that end in LF alone.
    collections_.push_back(dir_.write("91年05月.HIK", collection_bytes("91年05月", {})).string());
    collections_.push_back(
        dir_.write("91年06月.HIK", collection_bytes("91年06月", {haiku_line("梅雨晴れや", "川風")}, "\n")).string());
    std::string args = "--pdf";
    for (const std::string& c : collections_) args += " '" + c + "'";
    run_ = run_book(dir_, args + " -o hard.pdf");
    pdf_ = dir_.str() + "/hard.pdf";
  }
  TempDir dir_;
  std::vector<std::string> collections_;
  ToolRun run_;
  std::string pdf_;
};

TEST_F(HardCases, AreWrittenAsAValidBook) {
  ASSERT_EQ(run_.code, 0) << run_.err;
  EXPECT_EQ(run_.err, "");
  expect_qpdf_check(pdf_);
  expect_embedded_vertical_fonts(pdf_);
}

TEST_F(HardCases, GiveBackTheBaseCharactersInReadingOrder) {
  ASSERT_EQ(run_.code, 0) << run_.err;
  expect_reading_order(pdf_, collections_, {"91年04月投句一覧", "91年05月投句一覧", "91年06月投句一覧"});
  // The half-width kana come back as the full-width kana they are set as.
  const std::vector<std::string> lines = book_lines(pdf_);
  // The expected text is written out here because is_haiku_line takes it from characters_to_set,
  // and a mistake there would be the same on both sides. The pen name follows on the line, so only
  // the start is compared.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with("ガラス戸のパンとヴィーナス"); }),
            lines.end());
}

TEST_F(HardCases, EveryPageIsDrawn) {
  ASSERT_EQ(run_.code, 0) << run_.err;
  const int pages = page_count(pdf_);
  ASSERT_GE(pages, 5);
  // One dark dot is enough, as a page with little more than a title has few of them at 40 dpi. A
  // failed render has no ink and fails too.
  for (int p = 1; p <= pages; ++p)
    EXPECT_GT(ink(render_with_poppler(pdf_, p, 40, dir_.str())), 0.0) << "page " << p;
}

TEST(EmptyCollection, MakesATitlePageAndTheMonthsPage) {
  TempDir dir;
  dir.write("91年05月.HIK", collection_bytes("91年05月", {}));
  // Both file names are relative to dir, where run_book runs the program. The given title takes
  // the place of the month on the title page, while the month keeps its own heading on the second.
  const ToolRun run = run_book(dir, "--pdf --title 句集 91年05月.HIK -o empty.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string pdf = dir.str() + "/empty.pdf";
  expect_qpdf_check(pdf);
  EXPECT_EQ(page_count(pdf), 2);
  const auto pages = pdf_text_pages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], std::vector<std::string>{"句集"});
  EXPECT_EQ(pages[1], std::vector<std::string>{"91年05月投句一覧"});
}

}  // namespace

// veldor-book --epub: a valid EPUB 3 (epubcheck, no error and no
// warning) in vertical writing, its container, package, pages, pen-name
// index and pictures, and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "book/book_fixture.h"

namespace {

// A file of the e-book's container, by unzip.
std::string entry(const TempDir& dir, const std::string& epub, const std::string& name) {
  return run_tool("cd '" + dir.str() + "' && unzip -p '" + epub + "' '" + name + "'").out;
}

// Names come in the order of the archive's directory, which lets a test ask which one is first. A
// last line without a newline is taken whole and ends the loop.
std::vector<std::string> entry_names(const TempDir& dir, const std::string& epub) {
  const std::string listing = run_tool("cd '" + dir.str() + "' && unzip -Z1 '" + epub + "'").out;
  std::vector<std::string> names;
  for (size_t at = 0; at < listing.size();) {
    const size_t end = listing.find('\n', at);
    names.push_back(listing.substr(at, end - at));
    at = end == std::string::npos ? listing.size() : end + 1;
  }
  return names;
}

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The two pictures are there because the June collection names them; without them its pages could
// not show any.
void copy_samples(const TempDir& dir) {
  for (const char* name : {"91年04月.HIK", "91年06月.HIK", "FUJI.KRC", "UME.HGR"})
    dir.write(name, file_bytes(sample_path(name)));
}

// Collections that the markup must take whole: markup and references in a
// haiku and a pen name, digits, half-width katakana, a break, no pen name.
std::string hard_month() {
  // The "&amp;" in the title and in the first pen name is typed text, so a correct page holds
  // "&amp;amp;"; a writer that took it for a finished reference would leave it as it is. "$$$$$"
  // is the line that makes the break.
  return collection_bytes("92年01月 <b>&amp;</b>",
                          {haiku_line("<script>alert(1)</script>&の句", "<i>&amp;"),
                           haiku_line("1月2日の100円玉", "\"引用\"'"), "$$$$$",
                           haiku_line("ｶﾞﾗｽ戸の向こうに雪", "ｱｷ"), "ひとりごと"});
}

// `name` becomes the end of the test's name, so it may hold just letters, digits and underscores.
struct ValidCase {
  const char* name;
  std::vector<std::string> collections;  // in the work folder
};

class EpubCheck : public testing::TestWithParam<ValidCase> {};

// The hard month is written for both cases, but a case uses only the collections it lists. Each
// name is quoted for the shell.
TEST_P(EpubCheck, NoErrorAndNoWarning) {
  TempDir dir;
  copy_samples(dir);
  dir.write("92年01月.HIK", hard_month());
  std::string arguments = "--epub -o book.epub";
  for (const std::string& c : GetParam().collections) arguments += " '" + c + "'";
  const ToolRun run = run_book(dir, arguments);
  ASSERT_EQ(run.code, 0) << run.err;
  // Exit code and text are both looked at, because epubcheck ends with 0 when it has found nothing
  // worse than warnings. Its error stream is joined to the output so that a failed test shows the
  // messages.
  const ToolRun check = run_tool("java -jar " VELDOR_EPUBCHECK " '" + dir.str() + "/book.epub' 2>&1");
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_NE(check.out.find("No errors or warnings detected."), std::string::npos) << check.out;
}

// The second case sets the hard month before June, so pictures are checked there in the second
// month of a book.
INSTANTIATE_TEST_SUITE_P(Cases, EpubCheck,
                         testing::Values(ValidCase{"Samples", {"91年04月.HIK", "91年06月.HIK"}},
                                         ValidCase{"HardCases", {"92年01月.HIK", "91年06月.HIK"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks at the raw bytes as well as the listing, since the order, the storing and the missing
// extra field are what put the media type at a fixed offset, where a reader can find it without
// unpacking.
TEST(EpubContainer, MimetypeFirstStoredWithoutExtraFieldTheTextCompressed) {
  TempDir dir;
  copy_samples(dir);
  ASSERT_EQ(run_book(dir, "--epub 91年04月.HIK 91年06月.HIK -o book.epub").code, 0);
  const std::string bytes = dir.read("book.epub");
  // 30 bytes of fixed header and the 8 of the name "mimetype" make 38, where the stored text
  // begins.
  ASSERT_GT(bytes.size(), 38u);
  // The local header of the first file: signature, method 0, name length
  // 8, no extra field, the name, the stored bytes.
  EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
  // Two-byte numbers in a zip header have the low byte first: 8 and 9 hold the method, 26 and 27
  // the name's length, 28 and 29 the extra field's.
  EXPECT_EQ(bytes[8], 0);
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[26], 8);
  EXPECT_EQ(bytes[28], 0);
  EXPECT_EQ(bytes[29], 0);
  // 8 characters of name and 20 of media type, with nothing between them.
  EXPECT_EQ(bytes.substr(30, 28), "mimetypeapplication/epub+zip");
  const std::vector<std::string> names = entry_names(dir, "book.epub");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "mimetype");
  for (const char* name : {"META-INF/container.xml", "EPUB/package.opf", "EPUB/nav.xhtml", "EPUB/style.css",
                           "EPUB/month-001.xhtml", "EPUB/month-002.xhtml", "EPUB/pen-names.xhtml",
                           "EPUB/images/picture-001.png", "EPUB/images/picture-002.png"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  const std::string verbose = run_tool("cd '" + dir.str() + "' && zipinfo book.epub").out;
  // zipinfo's line of an entry: its method ("stor", "defN" ...) before its name.
  const auto method_of = [&verbose](const std::string& name) {
    // The space before and the newline after keep a longer name that merely contains this one from
    // matching.
    const size_t at = verbose.find(" " + name + "\n");
    if (at == std::string::npos) return std::string();
    // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the text.
    const size_t line = verbose.rfind('\n', at) + 1;
    // The four "def" forms are deflate at its different levels. The spaces keep a match to a whole
    // column, and substr(1, 4) takes them off again.
    for (const char* method : {" stor ", " defN ", " defX ", " defF ", " defS "})
      if (verbose.substr(line, at - line).find(method) != std::string::npos) return std::string(method).substr(1, 4);
    return std::string();
  };
  EXPECT_EQ(method_of("mimetype"), "stor") << verbose;
  EXPECT_EQ(method_of("EPUB/images/picture-001.png"), "stor") << "a PNG is compressed already";
  // Any level of deflate will do, so the last letter is cut off.
  EXPECT_EQ(method_of("EPUB/month-001.xhtml").substr(0, 3), "def") << verbose;
}

TEST(EpubPackage, RightToLeftJapaneseTitledAndDated) {
  TempDir dir;
  copy_samples(dir);
  // Goes through run_tool so that the shell can set the variable for this one run. 670464000
  // seconds are 7760 days: 7670 up to the start of 1991 and 90 more to the first of April, the
  // date expected below.
  ASSERT_EQ(run_tool("cd '" + dir.str() + "' && SOURCE_DATE_EPOCH=670464000 '" VELDOR_BOOK_BINARY
                     "' --epub 91年04月.HIK 91年06月.HIK -o book.epub").code, 0);
  const std::string opf = entry(dir, "book.epub", "EPUB/package.opf");
  EXPECT_NE(opf.find("<spine page-progression-direction=\"rtl\">"), std::string::npos) << opf;
  EXPECT_NE(opf.find("<dc:language>ja</dc:language>"), std::string::npos);
  EXPECT_NE(opf.find("<dc:title>91年04月投句一覧〜91年06月投句一覧</dc:title>"), std::string::npos) << opf;
  EXPECT_NE(opf.find("<meta property=\"dcterms:modified\">1991-04-01T00:00:00Z</meta>"), std::string::npos) << opf;
  // The months in the spine in the order given, the contents first.
  const size_t nav = opf.find("<itemref idref=\"nav\"/>");
  const size_t first = opf.find("<itemref idref=\"month-001\"/>");
  const size_t second = opf.find("<itemref idref=\"month-002\"/>");
  // npos is larger than any position, so the rising order together with a found `second` proves
  // that all three are there.
  EXPECT_TRUE(nav < first && first < second && second != std::string::npos) << opf;

  // A title given by hand takes the place of the one made from the months, and its markup
  // characters must be escaped too.
  ASSERT_EQ(run_book(dir, "--epub --title '<春>&夏' 91年04月.HIK -o titled.epub").code, 0);
  EXPECT_NE(entry(dir, "titled.epub", "EPUB/package.opf").find("<dc:title>&lt;春&gt;&amp;夏</dc:title>"),
            std::string::npos);
}

// Makes a book from `arguments` and returns its identifier, or "" when it is missing or not well
// formed. The book is written to id.epub each time, so a later call replaces the earlier one.
std::string identifier_of(const TempDir& dir, const std::string& arguments) {
  EXPECT_EQ(run_book(dir, "--epub " + arguments + " -o id.epub").code, 0);
  const std::string opf = entry(dir, "id.epub", "EPUB/package.opf");
  const std::string open = "<dc:identifier id=\"book-id\">urn:uuid:";
  const size_t at = opf.find(open);
  if (at == std::string::npos) return "";
  const std::string id = opf.substr(at + open.size(), 36);
  // A UUID is 36 characters, 32 hexadecimal digits and 4 hyphens. The closing tag, 16 characters,
  // must follow at once, which rules out a longer identifier.
  const bool well_formed = id.size() == 36 && id.find_first_not_of("0123456789abcdef-") == std::string::npos &&
                           opf.compare(at + open.size() + 36, 16, "</dc:identifier>") == 0;
  return well_formed ? "urn:uuid:" + id : "";
}

TEST(EpubPackage, IdentifierFollowsTheContentsAlone) {
  TempDir dir;
  copy_samples(dir);
  // One file has April's bytes under another name, the other April's month with a different haiku:
  // together they separate what the file is called from what it says.
  dir.write("copy.HIK", file_bytes(sample_path("91年04月.HIK")));
  dir.write("changed.HIK", collection_bytes("91年04月", {haiku_line("朝霞橋を渡れば鐘の声", "霞草")}));
  const std::string april = identifier_of(dir, "91年04月.HIK");
  // Needed before the comparisons, as two failed look-ups would both give "" and count as equal.
  ASSERT_FALSE(april.empty());
  EXPECT_EQ(identifier_of(dir, "91年04月.HIK"), april) << "the same on every run";
  EXPECT_EQ(identifier_of(dir, "copy.HIK"), april) << "a file's name is no part of it";
  EXPECT_NE(identifier_of(dir, "changed.HIK"), april);
  EXPECT_NE(identifier_of(dir, "91年04月.HIK 91年06月.HIK"), april);
  // The same two months in another order are another book.
  EXPECT_NE(identifier_of(dir, "91年06月.HIK 91年04月.HIK"), identifier_of(dir, "91年04月.HIK 91年06月.HIK"));
}

TEST(EpubPages, EveryTextEscapedAndDigitsAcrossTheColumn) {
  TempDir dir;
  dir.write("92年01月.HIK", hard_month());
  ASSERT_EQ(run_book(dir, "--epub 92年01月.HIK -o book.epub").code, 0);
  const std::string page = entry(dir, "book.epub", "EPUB/month-001.xhtml");
  const std::string nav = entry(dir, "book.epub", "EPUB/nav.xhtml");
  const std::string index = entry(dir, "book.epub", "EPUB/pen-names.xhtml");
  const std::string opf = entry(dir, "book.epub", "EPUB/package.opf");
  // The contents page, the index and the package repeat titles or pen names, so the escaping is
  // checked there and not just on the month's page.
  for (const std::string* text : {&page, &nav, &index, &opf}) {
    EXPECT_EQ(text->find("<script"), std::string::npos) << *text;
    EXPECT_EQ(text->find("<b>"), std::string::npos) << *text;
    EXPECT_EQ(text->find("<i>"), std::string::npos) << *text;
  }
  // The 1 inside the typed script gets its span like any other digit, while the brackets around it
  // come out as references: the span is markup, the typed text is not.
  EXPECT_NE(page.find("&lt;script&gt;alert(<span class=\"tcy\">1</span>)&lt;/script&gt;&amp;の句"), std::string::npos)
      << page;
  EXPECT_NE(page.find("<span class=\"pen\">&lt;i&gt;&amp;amp;</span>"), std::string::npos) << page;
  EXPECT_NE(page.find("&quot;引用&quot;&#39;"), std::string::npos) << page;
  EXPECT_NE(index.find("<h2>&lt;i&gt;&amp;amp;</h2>"), std::string::npos) << index;
  // The title element takes plain text, so 92 and 01 stand there without the spans that the
  // heading below has.
  EXPECT_NE(page.find("<title>92年01月 &lt;b&gt;&amp;amp;&lt;/b&gt;投句一覧</title>"), std::string::npos) << page;
  // One or two digits stand across the column; three lie in it.
  EXPECT_NE(page.find("<span class=\"tcy\">1</span>月<span class=\"tcy\">2</span>日の100円玉"), std::string::npos)
      << page;
  EXPECT_NE(page.find("<h1 class=\"month\"><span class=\"tcy\">92</span>年<span class=\"tcy\">01</span>月"),
            std::string::npos);
  // Half-width katakana as typed; the break; a line without a pen name.
  EXPECT_NE(page.find("ｶﾞﾗｽ戸の向こうに雪"), std::string::npos);
  EXPECT_NE(page.find(">ｱｷ<"), std::string::npos);
  EXPECT_EQ(count_of(page, "<div class=\"page-break\"></div>"), 1u);
  // The paragraph closes right after the text, so no empty pen-name element is written for this
  // haiku.
  EXPECT_NE(page.find("<span class=\"text\">ひとりごと</span></p>"), std::string::npos) << page;

  const std::string style = entry(dir, "book.epub", "EPUB/style.css");
  for (const char* rule : {"-epub-writing-mode: vertical-rl;", "writing-mode: vertical-rl;",
                           "text-combine-upright: all;", "image-rendering: pixelated;"})
    EXPECT_NE(style.find(rule), std::string::npos) << rule;
}

TEST(EpubNavigation, ContentsByMonthAndThePenNameIndexInShiftJisOrder) {
  TempDir dir;
  copy_samples(dir);
  // Shift-JIS: A 41, あ 82A0, 亜 889F, 一 88EA, 腕 9872, 弌 989F, ｱ B1;
  // Unicode would give 一 before 亜 and 弌 before 腕.
  dir.write("93年01月.HIK", collection_bytes("93年01月", {haiku_line("一の句", "一"), haiku_line("二の句", "弌"),
                                                           haiku_line("三の句", "あ"), haiku_line("四の句", "ｱ"),
                                                           haiku_line("五の句", "A"), haiku_line("六の句", "あ"),
                                                           haiku_line("八の句", "腕"), haiku_line("九の句", "亜")}));
  // あ signs here again, so its entry has to gather links from two months.
  dir.write("93年02月.HIK", collection_bytes("93年02月", {haiku_line("七の句", "あ")}));
  ASSERT_EQ(run_book(dir, "--epub 93年01月.HIK 93年02月.HIK -o book.epub").code, 0);
  const std::string index = entry(dir, "book.epub", "EPUB/pen-names.xhtml");
  std::vector<size_t> at;
  // The pen names in the order of their Shift-JIS bytes, single bytes sorted among the lead bytes:
  // A (41) comes first and ｱ (B1) last, after 弌 (989F).
  for (const char* pen : {"<h2>A</h2>", "<h2>あ</h2>", "<h2>亜</h2>", "<h2>一</h2>", "<h2>腕</h2>", "<h2>弌</h2>", "<h2>ｱ</h2>"}) {
    at.push_back(index.find(pen));
    EXPECT_NE(at.back(), std::string::npos) << pen << "\n" << index;
  }
  // Rising positions mean that the headings stand in the listed order.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << index;
  // Nine haiku but seven names, as あ signs three of them.
  EXPECT_EQ(count_of(index, "<h2>"), 7u);
  // あ's haiku, each a link to its place, in the book's order.
  const size_t a = index.find("<h2>あ</h2>");
  // Cut down to the section of あ, so that links under other names cannot satisfy the check.
  const std::string of_a = index.substr(a, index.find("</section>", a) - a);
  EXPECT_NE(of_a.find("<li><a href=\"month-001.xhtml#h3\">三の句</a></li>\n"
                      "<li><a href=\"month-001.xhtml#h6\">六の句</a></li>\n"
                      "<li><a href=\"month-002.xhtml#h1\">七の句</a></li>"),
            std::string::npos)
      << of_a;
  // The target of a link must exist: the id counts haiku within the month, and the sixth line has
  // h6.
  EXPECT_NE(entry(dir, "book.epub", "EPUB/month-001.xhtml").find("<p class=\"haiku\" id=\"h6\"><span class=\"text\">六の句"),
            std::string::npos);

  const std::string nav = entry(dir, "book.epub", "EPUB/nav.xhtml");
  EXPECT_NE(nav.find("<nav epub:type=\"toc\" id=\"toc\">\n<h1>目次</h1>"), std::string::npos) << nav;
  const size_t first = nav.find("<a href=\"month-001.xhtml\"><span class=\"tcy\">93</span>年<span class=\"tcy\">01</span>月投句一覧</a>");
  const size_t second = nav.find("<a href=\"month-002.xhtml\">");
  const size_t pens = nav.find("<a href=\"pen-names.xhtml\">作者別索引</a>");
  // A missing entry is npos and would break the rising order or fail the last test.
  EXPECT_TRUE(first < second && second < pens && pens != std::string::npos) << nav;
}

// Width and height from a PNG's header.
std::pair<int, int> png_size(const std::string& png) {
  // After 8 bytes of signature come the chunk's length and its type, 4 bytes each, so the width is
  // at 16 and the height at 20. Anything shorter than 24 bytes, or not a PNG, gives 0 by 0.
  if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
  const auto be = [&png](size_t at) {
    int v = 0;
    // Highest byte first: 00 00 01 90 is 1 * 256 + 144 = 400. Without the cast a byte like 90
    // could count as negative.
    for (size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[at + i]);
    return v;
  };
  return {be(16), be(20)};
}

TEST(EpubPictures, EachPictureOnceAsAPngOfItsSizeBeforeItsHaiku) {
  TempDir dir;
  copy_samples(dir);
  // The same month twice gives two pages that name the same two pictures.
  ASSERT_EQ(run_book(dir, "--epub 91年06月.HIK 91年06月.HIK -o book.epub").code, 0);
  const std::vector<std::string> names = entry_names(dir, "book.epub");
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with(".png"); }), 2)
      << "a picture named twice is one file";
  EXPECT_EQ(png_size(entry(dir, "book.epub", "EPUB/images/picture-001.png")), std::make_pair(400, 300));
  EXPECT_EQ(png_size(entry(dir, "book.epub", "EPUB/images/picture-002.png")), std::make_pair(256, 200));
  // Colour type 3 (palette).
  EXPECT_EQ(entry(dir, "book.epub", "EPUB/images/picture-001.png")[25], 3);
  // The second copy of the month must point to the picture file made for the first.
  const std::string page = entry(dir, "book.epub", "EPUB/month-002.xhtml");
  EXPECT_NE(page.find("<figure class=\"picture\"><img src=\"images/picture-001.png\" width=\"400\" height=\"300\" "
                      "alt=\"FUJI.KRC\"/></figure>\n<p class=\"haiku\" id=\"h2\"><span class=\"text\">あかつきの"),
            std::string::npos)
      << page;
  // The picture's own dots: the PNG read back by ImageMagick has colours
  // of VELDOR's 4-bit palette (each channel a multiple of 17).
  dir.write("fuji.png", entry(dir, "book.epub", "EPUB/images/picture-001.png"));
  // Each colour is reduced to a single dot and printed on its own line; tail drops the heading
  // line.
  const ToolRun colours = run_tool("cd '" + dir.str() + "' && convert fuji.png -unique-colors txt:- | tail -n +2");
  ASSERT_EQ(colours.code, 0) << colours.err;
  // Each line names its colour as #RRGGBB.
  size_t seen = 0;
  // Reads the three pairs of digits after each "#". A 4-bit value doubled to eight bits repeats
  // its digit: A becomes AA, 170, which is 10 * 17.
  for (size_t at = colours.out.find('#'); at != std::string::npos; at = colours.out.find('#', at + 1), ++seen)
    for (size_t c = 0; c < 3; ++c)
      EXPECT_EQ(std::stoi(colours.out.substr(at + 1 + 2 * c, 2), nullptr, 16) % 17, 0) << colours.out.substr(at, 7);
  // An empty listing would pass the loop unchecked, and a picture of one colour would prove
  // little.
  EXPECT_GT(seen, 1u);
}

// `says` need only be a part of the error output, so other text may stand around it.
struct Failure {
  const char* name;
  std::string arguments;
  std::string says;
};

class EpubFails : public testing::TestWithParam<Failure> {};

// The older book is there before the run, so a failure that had already opened or replaced it
// would show in its contents.
TEST_P(EpubFails, SaysWhyAndKeepsTheOlderBook) {
  const Failure& f = GetParam();
  TempDir dir;
  dir.write("91年04月.HIK", file_bytes(sample_path("91年04月.HIK")));
  dir.write("LOG.TXT", "番号またはコマンド(?=ヘルプ) >N\r\n");
  dir.write("book.epub", "an older book");
  const ToolRun run = run_book(dir, f.arguments);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
  EXPECT_EQ(dir.read("book.epub"), "an older book");
  // The two inputs and the older book make three. The count goes into subfolders too, so a work
  // file left in one is found.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 3u) << "no work file left behind";
}

// The first two cases put a good collection before the bad one, so the failure comes with part of
// the input in order. 91年05月.HIK is not among the files the test writes, and neither is the folder
// "gone".
INSTANTIATE_TEST_SUITE_P(
    Cases, EpubFails,
    testing::Values(Failure{"NotACollection", "--epub 91年04月.HIK LOG.TXT -o book.epub",
                            "veldor-book: LOG.TXT: not a collection"},
                    Failure{"MissingCollection", "--epub 91年04月.HIK 91年05月.HIK -o book.epub",
                            "veldor-book: 91年05月.HIK: cannot be read (No such file or directory)"},
                    Failure{"NoSuchFolder", "--epub 91年04月.HIK -o gone/book.epub",
                            "veldor-book: gone/book.epub: cannot be written in gone"},
                    Failure{"FolderForTheBook", "--epub 91年04月.HIK -o .", "veldor-book: .: is a folder"},
                    Failure{"FullDisk", "--epub 91年04月.HIK -o /dev/full", "/dev/full: is no file"}),
    [](const auto& info) { return std::string(info.param.name); });

// One form a run, each with the target it takes.
TEST(BookForms, AskedWrongTheCommandSaysHowAndWritesNothing) {
  // Wrong usage ends with 2, where a book that could not be made ends with 1.
  TempDir dir;
  dir.write("91年04月.HIK", file_bytes(sample_path("91年04月.HIK")));
  const std::pair<std::string, std::string> cases[] = {
      {"--pdf --epub 91年04月.HIK -o book", "veldor-book: one of --pdf, --epub and --site a run"},
      {"--epub --site site 91年04月.HIK", "veldor-book: one of --pdf, --epub and --site a run"},
      {"--site site 91年04月.HIK -o book", "veldor-book: --site writes into its folder: no -o"},
      {"--epub 91年04月.HIK", "veldor-book: name the book with -o FILE"},
      {"91年04月.HIK -o book", "veldor-book: say which book to make: --pdf, --epub or --site DIR"},
  };
  for (const auto& [arguments, says] : cases) {
    const ToolRun run = run_book(dir, arguments);
    EXPECT_EQ(run.code, 2) << arguments;
    EXPECT_NE(run.err.find(says), std::string::npos) << arguments << "\n" << run.err;
  }
  size_t files = 0;
  // Folders are counted as well, because a --site run that went ahead would leave one. The
  // collection alone makes 1.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file() || e.is_directory();
  EXPECT_EQ(files, 1u);
}

}  // namespace

// veldor-book --site DIR: the pages, the search index, escaping, the
// months by year, and the folder written whole or not at all, over an
// older site replacing only what the command made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "book/book_fixture.h"

namespace {

namespace fs = std::filesystem;

void copy_samples(const TempDir& dir) {
  for (const char* name : {"91年04月.HIK", "91年06月.HIK", "FUJI.KRC", "UME.HGR"})
    dir.write(name, file_bytes(sample_path(name)));
}

// Paths come back relative to the folder, so they can be set against literals such as
// images/picture-001.png. Directories are not listed, so an empty one left behind does not show
// here.
std::set<std::string> files_below(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) names.insert(fs::relative(e.path(), folder).string());
  return names;
}

TEST(Site, EveryPageTheStylesheetTheScriptsAndThePictures) {
  TempDir dir;
  copy_samples(dir);
  // Months are numbered in the order of the arguments: April becomes month-001.html and June
  // month-002.html. The expectations below rest on this order.
  const ToolRun run = run_book(dir, "--site site 91年04月.HIK 91年06月.HIK");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(files_below(dir.path() / "site"),
            (std::set<std::string>{".veldor-site", "index.html", "style.css", "search.js", "search-index.js",
                                   "month-001.html", "month-002.html", "pen-names.html", "images/picture-001.png",
                                   "images/picture-002.png"}));
  const std::string index = dir.read("site/index.html");
  EXPECT_NE(index.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>"),
            std::string::npos);
  // Both titles begin with 91年, so they must share one heading and one list. The match runs from
  // the heading to the closing tag, so a second heading between them would break it.
  EXPECT_NE(index.find("<h2>91年</h2>\n<ul>\n<li><a href=\"month-001.html\">91年04月投句一覧</a></li>\n"
                       "<li><a href=\"month-002.html\">91年06月投句一覧</a></li>\n</ul>"),
            std::string::npos)
      << index;
  EXPECT_NE(index.find("<input id=\"search\""), std::string::npos);
  // Nothing fetched from elsewhere: every address is a file of the site.
  for (const std::string page : {"index.html", "month-001.html", "month-002.html", "pen-names.html"}) {
    const std::string text = dir.read("site/" + page);
    EXPECT_EQ(text.find("http"), std::string::npos) << page;
    // This also catches an address that names a host but leaves out its scheme, which the search
    // for http would miss.
    EXPECT_EQ(text.find("//"), std::string::npos) << page;
  }
  const std::string june = dir.read("site/month-002.html");
  EXPECT_NE(june.find("<html lang=\"ja\" class=\"columns\">"), std::string::npos);
  EXPECT_NE(june.find("<img src=\"images/picture-001.png\" width=\"400\" height=\"300\""), std::string::npos);
  EXPECT_NE(june.find("<a href=\"month-001.html\" rel=\"prev\">"), std::string::npos);
  // The link ends in the anchor h2, and the search index below must carry the same h2 for this
  // haiku. A change to how anchors are made has to keep the two in step.
  EXPECT_NE(dir.read("site/pen-names.html").find("<a href=\"month-002.html#h2\">あかつきの「富士」を映して湖しづか</a>"),
            std::string::npos);
  EXPECT_NE(dir.read("site/style.css").find("@media print"), std::string::npos);
  EXPECT_NE(dir.read("site/search-index.js").find("[1, \"h2\", \"あかつきの「富士」を映して湖しづか\", \"山彦\"]"),
            std::string::npos);
}

TEST(Site, NoByteOfACollectionBecomesMarkupOrScript) {
  TempDir dir;
  // The title, the haiku and the second field all carry markup. The haiku also holds a ready-made
  // &amp;, which shows whether text that looks escaped is escaped again, and the second field
  // holds both kinds of quote.
  dir.write("92年01月.HIK", collection_bytes("92年01月<script>", {haiku_line("<script>alert(1)</script>&amp;", "</script>&\"'")}));
  ASSERT_EQ(run_book(dir, "--site site 92年01月.HIK").code, 0);
  for (const std::string page : {"index.html", "month-001.html", "pen-names.html"}) {
    const std::string text = dir.read("site/" + page);
    size_t scripts = 0;
    // Only index.html has script elements of its own, two of them. A third there, or one on
    // another page, could only have come from the collection's text.
    for (size_t at = text.find("<script"); at != std::string::npos; at = text.find("<script", at + 1)) ++scripts;
    EXPECT_EQ(scripts, page == "index.html" ? 2u : 0u) << text;
    EXPECT_EQ(text.find("</script>&"), std::string::npos) << text;
  }
  // The span around the 1 is the page's own markup and stays real, while the tags about it are
  // escaped. The typed &amp; becomes &amp;amp; and so is displayed as it was typed.
  EXPECT_NE(dir.read("site/month-001.html").find("&lt;script&gt;alert(<span class=\"tcy\">1</span>)&lt;/script&gt;&amp;amp;"),
            std::string::npos);
  const std::string json = dir.read("site/search-index.js");
  EXPECT_EQ(json.find('<'), std::string::npos) << json;
  EXPECT_NE(json.find("\"\\u003c/script\\u003e\\u0026\\\"'\""), std::string::npos) << json;
}

TEST(Site, MonthsGroupedByTheYearTheirTitlesBeginWith) {
  TempDir dir;
  dir.write("a.HIK", collection_bytes("91年12月", {haiku_line("一", "a")}));
  // The year here is in full-width digits, and the heading must keep them as the title has them.
  // Two collections share it, to show that they fall under one heading.
  dir.write("b.HIK", collection_bytes("９２年01月", {haiku_line("二", "b")}));
  dir.write("c.HIK", collection_bytes("９２年02月", {haiku_line("三", "c")}));
  dir.write("d.HIK", collection_bytes("番外", {haiku_line("四", "d")}));
  ASSERT_EQ(run_book(dir, "--site site a.HIK b.HIK c.HIK d.HIK").code, 0);
  const std::string index = dir.read("site/index.html");
  const size_t y91 = index.find("<h2>91年</h2>");
  const size_t y92 = index.find("<h2>９２年</h2>");
  const size_t other = index.find("<h2>その他</h2>");
  // npos is the largest size_t, so a missing earlier heading fails its own comparison. Only the
  // last one needs a separate test.
  EXPECT_TRUE(y91 < y92 && y92 < other && other != std::string::npos) << index;
  // Cut from this heading to the next, so that the links found belong to 92 and not to a
  // neighbouring year.
  const std::string of92 = index.substr(y92, other - y92);
  EXPECT_NE(of92.find("month-002.html"), std::string::npos);
  EXPECT_NE(of92.find("month-003.html"), std::string::npos);
}

TEST(SiteFolder, ReplacesOnlyWhatItMadeAndRefusesAForeignFolder) {
  TempDir dir;
  copy_samples(dir);
  ASSERT_EQ(run_book(dir, "--site site 91年04月.HIK 91年06月.HIK").code, 0);
  dir.write("site/notes.txt", "the member's own notes");
  dir.write("site/extra/page.html", "kept");
  // The second run has April alone, so month-002.html and both pictures of the first run must go,
  // while the two files added by hand stay.
  ASSERT_EQ(run_book(dir, "--site site 91年04月.HIK").code, 0);
  EXPECT_EQ(files_below(dir.path() / "site"),
            (std::set<std::string>{".veldor-site", "index.html", "style.css", "search.js", "search-index.js",
                                   "month-001.html", "pen-names.html", "notes.txt", "extra/page.html"}));
  EXPECT_EQ(dir.read("site/notes.txt"), "the member's own notes");
  // Nothing else written beside it: the work folder is gone.
  std::set<std::string> top;
  // Unlike files_below, this listing includes directories, so even an empty work folder would be
  // seen.
  for (const auto& e : fs::directory_iterator(dir.path())) top.insert(e.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string>{"91年04月.HIK", "91年06月.HIK", "FUJI.KRC", "UME.HGR", "site"}));

  dir.write("mine/letter.txt", "not a site");
  const ToolRun foreign = run_book(dir, "--site mine 91年04月.HIK");
  EXPECT_EQ(foreign.code, 1);
  EXPECT_NE(foreign.err.find("veldor-book: mine: holds files and no site veldor-book made"), std::string::npos)
      << foreign.err;
  // The refusal has to come before anything is written: not even the .veldor-site file may appear
  // in the folder.
  EXPECT_EQ(files_below(dir.path() / "mine"), std::set<std::string>{"letter.txt"});
}

TEST(Site, AFolderStandsForItsCollectionsInTheOrderOfTheirNames) {
  TempDir dir;
  // June is written first and April has a lower-case extension, yet April must become
  // month-001.html. The log is passed over without an error, though the same text named directly
  // is refused in the cases further down. The folder thus gives two months, and more.HIK, the next
  // argument, is the third.
  dir.write("archive/91年06月.HIK", collection_bytes("91年06月", {haiku_line("六月の句", "a")}));
  dir.write("archive/91年04月.hik", collection_bytes("91年04月", {haiku_line("四月の句", "b")}));
  dir.write("archive/LOG9105.TXT", "番号またはコマンド(?=ヘルプ) >N\r\n");
  dir.write("more.HIK", collection_bytes("91年07月", {haiku_line("七月の句", "c")}));
  ASSERT_EQ(run_book(dir, "--site site archive more.HIK").code, 0);
  EXPECT_NE(dir.read("site/month-001.html").find("四月の句"), std::string::npos);
  EXPECT_NE(dir.read("site/month-002.html").find("六月の句"), std::string::npos);
  EXPECT_NE(dir.read("site/month-003.html").find("七月の句"), std::string::npos);
  dir.write("empty/README", "none here");
  const ToolRun none = run_book(dir, "--site site2 empty");
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("veldor-book: empty: holds no collection (.HIK)"), std::string::npos) << none.err;
}

struct Failure {
  const char* name;
  std::string arguments;
  // Looked for anywhere in the error output, so further text may follow it.
  std::string says;
};

class SiteFails : public testing::TestWithParam<Failure> {};

TEST_P(SiteFails, SaysWhyAndLeavesTheOlderSite) {
  const Failure& f = GetParam();
  TempDir dir;
  copy_samples(dir);
  dir.write("LOG.TXT", "番号またはコマンド(?=ヘルプ) >N\r\n");
  ASSERT_EQ(run_book(dir, "--site site 91年04月.HIK").code, 0);
  const std::string before = dir.read("site/index.html");
  // Taken over the whole temporary folder and not just the site, so stray files beside it are
  // noticed too. Names alone would not show a rewritten page, hence the copy of index.html.
  const std::set<std::string> files = files_below(dir.path());
  const ToolRun run = run_book(dir, f.arguments);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
  EXPECT_EQ(dir.read("site/index.html"), before);
  EXPECT_EQ(files_below(dir.path()), files);
}

// The first two cases aim at the existing site and put a good collection before the bad argument,
// so a run that replaced the site before reading all its input would be caught. The names become
// part of the test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteFails,
    testing::Values(Failure{"NotACollection", "--site site 91年06月.HIK LOG.TXT", "veldor-book: LOG.TXT: not a collection"},
                    Failure{"Unreadable", "--site site 91年06月.HIK gone.HIK", "veldor-book: gone.HIK: cannot be read"},
                    Failure{"NoFolderAbove", "--site gone/site 91年06月.HIK",
                            "veldor-book: gone/site: cannot be written in gone"},
                    Failure{"AFileForTheFolder", "--site LOG.TXT 91年06月.HIK", "veldor-book: LOG.TXT: is no folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

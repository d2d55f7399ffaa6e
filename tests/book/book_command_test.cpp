// veldor-book as a command: its options, its failures (each names what
// went wrong, exits non-zero and leaves an older book whole), the
// characters no font has, and the progress line on a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "book/book_fixture.h"

namespace {

// Only compared byte for byte, never opened as a PDF, so a single changed byte in book.pdf shows.
const std::string kOldBook = "%PDF-1.5 an older book\n";

// A good collection of one haiku, so that a failing case fails for its own reason and not for this
// input.
std::string april() { return collection_bytes("91年04月", {haiku_line("朝霞橋を渡れば鐘の声", "霞草")}); }

// No other file than those the test made.
std::vector<std::string> names_in(const TempDir& dir) {
  // Directory order is unspecified; sorting lets two listings be compared with ==.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A fontconfig setup that knows only these font folders.
std::string fonts_only(const TempDir& dir, const std::string& folders) {
  // The folders are separated by single spaces, and an empty string gives a setup without any font
  // folder. Writes fonts.conf into `dir` and returns a shell assignment with a space behind it, to
  // stand directly before the command it is meant for.
  std::string conf = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (size_t at = 0; at < folders.size();) {
    // The last folder has no space after it, so find gives npos and min cuts that to the length.
    // With "/a /bc" the ends are 2 and 6; then `at` becomes 7 and the loop stops.
    const size_t end = std::min(folders.find(' ', at), folders.size());
    conf += "<dir>" + folders.substr(at, end - at) + "</dir>\n";
    at = end + 1;
  }
  conf += "<cachedir>" + dir.str() + "/fc-cache</cachedir>\n</fontconfig>\n";
  dir.write("fonts.conf", conf);
  return "FONTCONFIG_FILE='" + dir.str() + "/fonts.conf' ";
}

// One row of the table: how the command is started and what it must answer.
struct Failure {
  const char* name;
  const char* before;  // shell words before the command: "ulimit", "fonts" (none known)
  std::string arguments;
  // 1 when making the book fails, 2 when the command line lacks something or has a value or option
  // the command does not know.
  int code;
  // Looked for anywhere in the output, so a row may give just the beginning of a message, as
  // FullDisk does without a reason.
  std::string says;  // on standard error
};

class Fails : public testing::TestWithParam<Failure> {};

TEST_P(Fails, SaysWhyAndKeepsTheOlderBook) {
  const Failure& f = GetParam();
  TempDir dir;
  dir.write("91年04月.HIK", april());
  dir.write("LOG.TXT", "番号またはコマンド(?=ヘルプ) >N\r\n");
  dir.write("NOTAFONT.TTF", "not a font\n");
  dir.write("book.pdf", kOldBook);
  // Must come before the listing below: fonts_only writes fonts.conf, which would otherwise count
  // as a file left behind.
  const std::string before = std::string(f.before) == "fonts" ? fonts_only(dir, "") : f.before;
  const std::vector<std::string> files = names_in(dir);
  // One shell runs all of it: the cd makes the relative names in the arguments work, a ulimit
  // binds the command but not the files written above, and redirections inside the arguments take
  // effect.
  const ToolRun run = run_tool("cd '" + dir.str() + "' && " + before + "'" VELDOR_BOOK_BINARY "' " + f.arguments);
  EXPECT_EQ(run.code, f.code) << run.err;
  EXPECT_NE(run.err.find(f.says), std::string::npos) << run.err;
  // The listing compares names alone, so the content of the older book needs this check of its
  // own.
  EXPECT_EQ(dir.read("book.pdf"), kOldBook);
  EXPECT_EQ(names_in(dir), files) << "no work file left behind";
}

// Each row runs as a separate test named after its `name`, which googletest wants unique and made
// of letters, digits and underscores. Rows with a bad collection put a good one first where they
// can, to show that one bad input stops the whole book.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fails,
    testing::Values(
        Failure{"MissingCollection", "", "--pdf 91年04月.HIK 91年05月.HIK -o book.pdf", 1,
                "veldor-book: 91年05月.HIK: cannot be read (No such file or directory)"},
        Failure{"FolderForACollection", "", "--pdf . -o book.pdf", 1,
                "veldor-book: .: cannot be read (Is a directory)"},
        Failure{"NotACollection", "", "--pdf 91年04月.HIK LOG.TXT -o book.pdf", 1,
                "veldor-book: LOG.TXT: not a collection (its first line is no 【…】 header)"},
        Failure{"MissingFont", "", "--pdf --font nofont.ttf 91年04月.HIK -o book.pdf", 1,
                "veldor-book: nofont.ttf: cannot be read (No such file or directory)"},
        Failure{"NotAFont", "", "--pdf --font NOTAFONT.TTF 91年04月.HIK -o book.pdf", 1,
                "veldor-book: NOTAFONT.TTF: not a font HarfBuzz can read"},
        Failure{"NoDefaultFont", "fonts", "--pdf 91年04月.HIK -o book.pdf", 1,
                "veldor-book: no font: IPAex Mincho is not installed (Debian: fonts-ipaexfont-mincho)"},
        Failure{"FullDiskOnStandardOutput", "", "--pdf 91年04月.HIK -o - >/dev/full", 1,
                "veldor-book: standard output: cannot be written (No space left on device)"},
        // Files of at most 8 blocks of 512 bytes: the book does not fit.
        Failure{"FullDisk", "ulimit -f 8; ", "--pdf 91年04月.HIK -o book.pdf", 1,
                "veldor-book: book.pdf: cannot be written"},
        Failure{"ADeviceForTheBook", "", "--pdf 91年04月.HIK -o /dev/full", 1,
                "veldor-book: /dev/full: is no file (use -o - for a device or a pipe)"},
        Failure{"NoOutputForm", "", "91年04月.HIK -o book.pdf", 2, "veldor-book: say which book to make: --pdf"},
        Failure{"NoTarget", "", "--pdf 91年04月.HIK", 2, "veldor-book: name the book with -o FILE"},
        Failure{"NoCollection", "", "--pdf -o book.pdf", 2, "veldor-book: name at least one collection"},
        Failure{"UnknownPaper", "", "--pdf --paper a3 91年04月.HIK -o book.pdf", 2,
                "veldor-book: --paper takes a5, b6 or a4, not a3"},
        Failure{"UnknownOption", "", "--pdf --colour 91年04月.HIK -o book.pdf", 2,
                "veldor-book: unknown option --colour"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST(BookCommand, HelpAndVersion) {
  TempDir dir;
  const ToolRun help = run_book(dir, "--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.starts_with("usage: veldor-book --pdf")) << help.out;
  const ToolRun version = run_book(dir, "--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.out.starts_with("veldor-book ")) << version.out;
  // Exactly one line feed: the version is a single line.
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1);
}

TEST(BookCommand, WritesToStandardOutput) {
  TempDir dir;
  dir.write("91年04月.HIK", april());
  const ToolRun run = run_book(dir, "--pdf 91年04月.HIK -o - > book.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  // The stream has to begin with the PDF header, so no message may go to standard output ahead of
  // the book.
  EXPECT_TRUE(dir.read("book.pdf").starts_with("%PDF-"));
  // The last line of the last page. Only its two ends are compared, as the gap between haiku and
  // name depends on the layout.
  const std::string last = pdf_text_pages(dir.str() + "/book.pdf").back().back();
  EXPECT_TRUE(last.starts_with("朝霞橋を渡れば鐘の声 ") && last.ends_with(" 霞草")) << last;
}

// A font without Japanese, and no second font to be had: every Japanese
// character is set as 〓 and counted.
TEST(BookCommand, CountsTheCharactersNoFontHas) {
  // fc-match answers with the nearest font when the wanted one is missing, so the file name has to
  // be checked and not just that there was an answer.
  const ToolRun found = run_tool("fc-match -f '%{file}' 'DejaVu Sans'");
  if (found.out.find("DejaVuSans") == std::string::npos) GTEST_SKIP() << "DejaVu Sans is not installed";
  TempDir dir;
  dir.write("91年04月.HIK", collection_bytes("91年04月", {haiku_line("春 rain", "AB")}));
  const ToolRun run =
      run_tool("cd '" + dir.str() + "' && " + fonts_only(dir, "") + "'" VELDOR_BOOK_BINARY "' --pdf --font '" +
               found.out + "' 91年04月.HIK -o book.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  // 91年04月投句一覧 has six on the title page and six on the month's
  // page, the page number 二 one, 春 one.
  EXPECT_EQ(run.err, "veldor-book: 14 characters no font has, set as 〓\n");
  const std::string text = run_tool("pdftotext -layout '" + dir.str() + "/book.pdf' -").out;
  // 年 gives the first 〓 and 月投句一覧 the five after 04, the six of one title; the digits come from
  // the font itself.
  EXPECT_NE(text.find("91〓04〓〓〓〓〓"), std::string::npos) << text;
  EXPECT_NE(text.find("rain"), std::string::npos) << text;
}

// With Noto Serif CJK installed, what the first font lacks comes from it.
TEST(BookCommand, TakesWhatTheFontLacksFromTheSecond) {
  // Unlike fc-match, fc-list prints nothing for a font that is not installed, so empty output is
  // enough to skip.
  if (run_tool("fc-list 'Noto Serif CJK JP'").out.empty()) GTEST_SKIP() << "Noto Serif CJK is not installed";
  const ToolRun found = run_tool("fc-match -f '%{file}' 'DejaVu Sans'");
  if (found.out.find("DejaVuSans") == std::string::npos) GTEST_SKIP() << "DejaVu Sans is not installed";
  TempDir dir;
  dir.write("91年04月.HIK", collection_bytes("91年04月", {haiku_line("春 rain", "AB")}));
  const ToolRun run = run_book(dir, "--pdf --font '" + found.out + "' 91年04月.HIK -o book.pdf");
  ASSERT_EQ(run.code, 0) << run.err;
  // Nothing may be counted as missing here, since the second font supplies the Japanese
  // characters.
  EXPECT_EQ(run.err, "");
  const std::string fonts = run_tool("pdffonts '" + dir.str() + "/book.pdf'").out;
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("NotoSerifCJK"), std::string::npos) << fonts;
  // The haiku has to come out as one run of text although its characters come from two fonts.
  EXPECT_NE(run_tool("pdftotext -layout '" + dir.str() + "/book.pdf' -").out.find("春 rain"), std::string::npos);
}

// More than a few hundred pages: one line that updates on a terminal
// (script(1) gives one), nothing when standard error is a file.
TEST(BookCommand, ShowsProgressOnlyOnATerminal) {
  TempDir dir;
  std::vector<std::string> lines;
  // The same haiku 6000 times: only the number of pages matters.
  for (int i = 0; i < 6000; ++i) lines.push_back(haiku_line("朝霞橋を渡れば鐘の声", "霞草"));
  dir.write("big.HIK", collection_bytes("99年12月", lines));
  const ToolRun quiet = run_book(dir, "--pdf big.HIK -o big.pdf");
  ASSERT_EQ(quiet.code, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  // -q drops script's own messages, -e passes on the command's exit code and -c names the command.
  // The terminal merges both output streams, so the progress line is found in `out`.
  const ToolRun shown = run_tool("cd '" + dir.str() + "' && script -qec \"'" VELDOR_BOOK_BINARY
                                 "' --pdf big.HIK -o big.pdf\" /dev/null");
  ASSERT_EQ(shown.code, 0) << shown.out;
  EXPECT_NE(shown.out.find("\rveldor-book: setting "), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\rveldor-book: writing "), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("100%"), std::string::npos);
  EXPECT_EQ(shown.out.find('\n'), std::string::npos) << "one line, not a flood";
  // Carriage returns count the repaints; 110 is far below the 6000 lines set, so the progress
  // cannot be repainted for every haiku.
  EXPECT_LE(std::count(shown.out.begin(), shown.out.end(), '\r'), 110);
}

}  // namespace

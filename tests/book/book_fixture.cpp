/*
 * Drives the book program and outside PDF tools through the shell and turns what they leave behind
 * into values a test can compare. run_tool is the base: it sends both output streams to files in a
 * scratch directory and reads them back, and run_book, the text reader and the two renderers build
 * on it. The renderers pass through a PGM file in the caller's work directory and report failure
 * as an empty GreyPage, so a caller looks at its width or dots. Collections go the other way, from
 * UTF-8 strings to Shift-JIS bytes.
 */
#include "book/book_fixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/sjis_text.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A PGM file (P5, 8 bits) as a page.
GreyPage read_pgm(const std::string& path) {
  GreyPage page;
  const std::string bytes = slurp(path);
  std::istringstream in(bytes);
  // Ghostscript writes a comment line after the magic number.
  const auto skip_comments = [&in] {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 16, '\n');
  };
  std::string magic;
  int max = 0;
  in >> magic;
  skip_comments();
  in >> page.width >> page.height >> max;
  if (magic != "P5" || max != 255) return {};
  // Exactly one whitespace byte stands between the maximum and the dots. Skipping with std::ws
  // would also eat leading dots whose value is that of a space or line end.
  in.get();
  const size_t start = static_cast<size_t>(in.tellg());
  page.dots.assign(bytes.begin() + static_cast<long>(start), bytes.end());
  // A file cut short or too long gives an empty page, so at() stays inside the dots for every x
  // and y within the size.
  if (page.dots.size() != static_cast<size_t>(page.width * page.height)) return {};
  return page;
}

std::string trim(const std::string& s) {
  const size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return "";
  return s.substr(from, s.find_last_not_of(' ') - from + 1);
}

// Each digit is three bytes in UTF-8, so i moves on a whole character at a time. 一二 counts as a
// number; 十 is not in the table, so a line with it is kept as text.
bool is_kanji_number(const std::string& line) {
  static const std::string digits[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  if (line.empty()) return false;
  for (size_t i = 0; i < line.size();) {
    bool found = false;
    for (const std::string& d : digits)
      if (line.compare(i, d.size(), d) == 0) {
        i += d.size();
        found = true;
        break;
      }
    if (!found) return false;
  }
  return true;
}

}  // namespace

ToolRun run_tool(const std::string& command) {
  TempDir scratch;
  const std::string out = scratch.str() + "/out", err = scratch.str() + "/err";
  // The parentheses make the redirections cover the whole command. Without them, "cd x && tool"
  // would send only the output of the tool to the files.
  const int status = std::system(("(" + command + ") >'" + out + "' 2>'" + err + "'").c_str());
  ToolRun run;
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

ToolRun run_book(const TempDir& dir, const std::string& arguments) {
  return run_tool("cd '" + dir.str() + "' && '" VELDOR_BOOK_BINARY "' " + arguments);
}

std::string haiku_line(const std::string& haiku, const std::string& pen) {
  // The padding is counted in Shift-JIS bytes, two to a full-width character: 62 bytes are 31
  // characters. Half-width text can overshoot by one, as 123円の傘 has 9 bytes and ends at 63. A
  // longer haiku is not cut.
  std::string h = sjis(haiku), p = sjis(pen);
  while (h.size() < 62) h += sjis("　");
  while (p.size() < 10) p += sjis("　");
  return utf8(h + "   " + sjis("【") + p + sjis("】"));
}

std::string collection_bytes(const std::string& month, const std::vector<std::string>& lines,
                             const std::string& line_end) {
  std::string bytes = sjis("【" + month + "投句一覧】") + line_end + line_end;
  for (const std::string& line : lines) bytes += sjis(line) + line_end;
  return bytes;
}

std::vector<std::vector<std::string>> pdf_text_pages(const std::string& pdf) {
  const ToolRun run = run_tool("pdftotext -layout '" + pdf + "' -");
  // One page is open from the start, and each form feed closes it and opens the next. The last
  // form feed therefore leaves an empty page, dropped at the end; a blank page in the middle
  // stays, so the index still follows the page number.
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(run.out);
  std::string line;
  while (std::getline(in, line)) {
    // Each page ends in a form feed.
    for (size_t ff; (ff = line.find('\f')) != std::string::npos;) {
      const std::string before = trim(line.substr(0, ff));
      if (!before.empty() && !is_kanji_number(before)) pages.back().push_back(before);
      pages.emplace_back();
      line = line.substr(ff + 1);
    }
    line = trim(line);
    if (!line.empty() && !is_kanji_number(line)) pages.back().push_back(line);
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

GreyPage render_with_poppler(const std::string& pdf, int page, int dpi, const std::string& work) {
  const std::string n = std::to_string(page);
  const std::string base = work + "/poppler";
  // With -singlefile the output is named base + ".pgm" with no page number in it. The next call
  // with the same work directory overwrites it.
  if (run_tool("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + n + " -l " + n + " -singlefile '" + pdf +
               "' '" + base + "'")
          .code != 0)
    return {};
  return read_pgm(base + ".pgm");
}

GreyPage render_with_ghostscript(const std::string& pdf, int page, int dpi, const std::string& work) {
  const std::string n = std::to_string(page);
  const std::string file = work + "/gs.pgm";
  if (run_tool("gs -q -dBATCH -dNOPAUSE -dSAFER -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sDEVICE=pgmraw -r" + std::to_string(dpi) + " -dFirstPage=" + n +
               " -dLastPage=" + n + " -sOutputFile='" + file + "' '" + pdf + "'")
          .code != 0)
    return {};
  return read_pgm(file);
}

std::string file_bytes(const std::string& path) { return slurp(path); }

std::string sample_path(const std::string& name) { return std::string(VELDOR_SOURCE_DIR) + "/sample/" + name; }

std::vector<ExpectedHaiku> haiku_of(const std::string& collection_path) {
  // Read here on its own, not by the reader under test: the lines after the
  // header that are no tag, break or empty line, split at their last 【.
  // Text mode: nothing after an end-of-file mark.
  const std::string bytes = slurp(collection_path);
  // With no mark, find gives npos and substr takes the whole file.
  std::istringstream in(utf8(bytes.substr(0, bytes.find('\x1a'))));
  std::vector<ExpectedHaiku> haiku;
  std::string line;
  std::getline(in, line);
  const auto strip = [](std::string s) {
    for (const std::string pad : {" ", "　", "\r"}) {
      while (s.starts_with(pad)) s.erase(0, pad.size());
      while (s.ends_with(pad)) s.erase(s.size() - pad.size());
    }
    return s;
  };
  while (std::getline(in, line)) {
    line = strip(line);
    if (line.empty() || line.find("GAZOU=") != std::string::npos || line.starts_with("$$$$$")) continue;
    const size_t open = line.rfind("【");
    if (open == std::string::npos || !line.ends_with("】")) {
      haiku.push_back({line, ""});
      continue;
    }
    haiku.push_back({strip(line.substr(0, open)), strip(line.substr(open + 3, line.size() - open - 6))});
  }
  return haiku;
}

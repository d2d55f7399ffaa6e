// The whole program in a real terminal and a real window, against the
// headless run of the same keys: the same text screen, the same picture.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <clocale>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "frontend/terminal/terminal_colours.h"
#include "live_harness.h"
#include "pictures/picture_file.h"
#include "render/compositor.h"
#include "support/temp_dir.h"

namespace {

// The screen of `veldor --headless --keys <keys>` started in `dir`.
std::string headless_dump(const TempDir& dir, const std::string& keys, const std::string& kind,
                          const std::string& out) {
  shell_output("cd " + shell_quote(dir.str()) + " && " + shell_quote(VELDOR_BINARY) +
               " --headless --keys " + shell_quote(keys) + " " + kind + " " + shell_quote(out) +
               " </dev/null >/dev/null 2>&1");
  return out;
}

std::string read_all(const std::string& path) {
  std::string s = shell_output("cat " + shell_quote(path) + " 2>/dev/null");
  return s;
}

// The 25 text rows of a text dump without their blanks: a double-width
// character the terminal gives one column (an arrow, say) is followed by a
// blank there, so only the characters and their order are compared; the
// columns are checked where they are known.
std::vector<std::string> dump_rows(const std::string& dump) {
  std::vector<std::string> rows;
  size_t start = 0;
  for (int i = 0; i < 25 && start < dump.size(); ++i) {
    size_t end = dump.find('\n', start);
    std::string row = dump.substr(start, end - start);
    row.erase(std::remove(row.begin(), row.end(), ' '), row.end());
    rows.push_back(row);
    start = end == std::string::npos ? dump.size() : end + 1;
  }
  return rows;
}

// The rows of a pane with the graphics' half blocks taken for the blanks
// they stand on, blanks kept.
std::vector<std::string> pane_rows_kept(const std::string& capture) {
  std::vector<std::string> rows;
  std::string text;
  const std::string block = "\xE2\x96\x80";  // ▀
  for (size_t i = 0; i < capture.size();) {
    if (capture.compare(i, block.size(), block) == 0) {
      text += ' ';
      i += block.size();
    } else {
      text += capture[i++];
    }
  }
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return rows;
}

// The first 25 rows of a tmux pane as dump_rows gives them.
std::vector<std::string> pane_rows(const std::string& capture) {
  std::string text;
  for (const std::string& row : pane_rows_kept(capture)) text += row + "\n";
  return dump_rows(text);
}

// The reverse cells of the list area (rows 4-22, columns 46-73) of a text
// dump, as "row,column" marks.
std::set<std::string> dump_reverse_cells(const std::string& dump) {
  std::set<std::string> cells;
  std::vector<std::string> lines;
  for (size_t start = 0; start < dump.size();) {
    size_t end = dump.find('\n', start);
    if (end == std::string::npos) end = dump.size();
    lines.push_back(dump.substr(start, end - start));
    start = end + 1;
  }
  if (lines.size() < 77) return cells;
  for (int row = 4; row <= 22; ++row)
    for (int col = 46; col <= 73; ++col) {
      char mark = lines[static_cast<size_t>(52 + row - 1)][static_cast<size_t>(col - 1)];
      if (mark == 'R' || mark == 'X') cells.insert(std::to_string(row) + "," + std::to_string(col));
    }
  return cells;
}

// The background colour (xterm 256-colour index, "16" for black and the
// default) of every cell of a pane captured with its colours, by row.
std::vector<std::vector<std::string>> pane_backgrounds(const std::string& capture) {
  std::vector<std::vector<std::string>> rows(1);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::string bg = "16";
  for (size_t i = 0; i < capture.size();) {
    unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    if (c == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = capture.find('m', i);
      std::string params = capture.substr(i + 2, end - i - 2);
      std::vector<std::string> p;
      for (size_t a = 0; a <= params.size();) {
        size_t b = params.find(';', a);
        if (b == std::string::npos) b = params.size();
        p.push_back(params.substr(a, b - a));
        a = b + 1;
      }
      for (size_t k = 0; k < p.size(); ++k) {
        if (p[k] == "48" && k + 2 < p.size() && p[k + 1] == "5") bg = p[k + 2], k += 2;
        else if (p[k] == "38" && k + 2 < p.size()) k += 2;
        else if (p[k] == "0" || p[k] == "49" || p[k].empty()) bg = "16";
        else if (p[k].size() == 2 && p[k][0] == '4') bg = p[k] == "40" ? "16" : p[k];
      }
      i = end + 1;
      continue;
    }
    wchar_t wc = 0;
    std::mbstate_t st{};
    size_t n = std::mbrtowc(&wc, capture.data() + i, capture.size() - i, &st);
    if (n == 0 || n > 4) n = 1;
    for (int w = 0; w < std::max(1, wcwidth(wc)); ++w) rows.back().push_back(bg);
    i += n;
  }
  return rows;
}

// The cells of the same area whose background is not the panel's black,
// read from a pane captured with its colours (capture-pane -e).
std::set<std::string> pane_lit_cells(const std::string& capture) {
  std::set<std::string> cells;
  const auto rows = pane_backgrounds(capture);
  for (int row = 4; row <= 22 && row <= static_cast<int>(rows.size()); ++row) {
    const auto& r = rows[static_cast<size_t>(row - 1)];
    for (int col = 46; col <= 73 && col <= static_cast<int>(r.size()); ++col)
      if (r[static_cast<size_t>(col - 1)] != "16") cells.insert(std::to_string(row) + "," + std::to_string(col));
  }
  return cells;
}

class ProgramTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have_program("tmux")) GTEST_SKIP() << "tmux is not installed";
  }
  void start(const std::string& option = "--terminal", const std::string& env = "") {
    tmux_ = std::make_unique<TmuxSession>(
        80, 25,
        "cd " + shell_quote(dir_.str()) + " && exec env TERM=screen-256color LC_ALL=C.UTF-8 env " +
            env + " " + shell_quote(VELDOR_BINARY) + " " + option);
  }
  // Waits until the pane shows the text screen of the headless run.
  void expect_same_screen(const std::string& keys, bool with_bar = true) {
    auto expected = dump_rows(read_all(headless_dump(dir_, keys, "--dump-text", out_.str() + "/dump.txt")));
    ASSERT_EQ(expected.size(), 25u);
    auto expected_bar = dump_reverse_cells(read_all(out_.str() + "/dump.txt"));
    EXPECT_EQ(!expected_bar.empty(), with_bar) << "a bar in the list area after " << keys;
    std::vector<std::string> seen;
    std::set<std::string> seen_bar;
    bool same = eventually([&] {
      seen = pane_rows(tmux_->capture());
      seen_bar = pane_lit_cells(tmux_->tmux("capture-pane -p -e"));
      return seen == expected && seen_bar == expected_bar;
    }, 10);
    if (same) return;
    EXPECT_EQ(seen_bar, expected_bar) << "reverse cells of the list after " << keys;
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_EQ(i < seen.size() ? seen[i] : "", expected[i]) << "row " << i + 1 << " after " << keys;
  }

  TempDir dir_;
  TempDir out_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(ProgramTerminal, TheSelectorAsTheHeadlessRunShowsIt) {
  dir_.write("SUB/INNER.TXT", "inner\r\n");
  dir_.write("A.TXT", "hello\r\n");
  start();
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }))
      << tmux_->capture();
  // The list on the right half from column 46, the command line on row 25.
  // Blocks as blanks: left of the list there is nothing but graphics.
  std::string pane;
  for (const std::string& row : pane_rows_kept(tmux_->capture())) pane += row + "\n";
  std::vector<std::string> lines;
  for (size_t at = 0; at < pane.size();) {
    size_t end = pane.find('\n', at);
    if (end == std::string::npos) end = pane.size();
    lines.push_back(pane.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(lines.size(), 25u);
  EXPECT_EQ(lines[3].find("このﾃﾞｨﾚｸﾄﾘ"), 45u) << lines[3];  // column 46
  EXPECT_EQ(lines[6].find("A.TXT"), 45u) << lines[6];
  EXPECT_NE(lines[24].find("ファイル選択"), std::string::npos);
  expect_same_screen("");

  tmux_->send("NPage");
  expect_same_screen("{rollup}");
  tmux_->send("Down");
  tmux_->send("Down");
  tmux_->send("Up");
  tmux_->send("Down");
  expect_same_screen("{rollup}{down}{down}{up}{down}");
  tmux_->send("Enter");  // into SUB
  expect_same_screen("{rollup}{down}{down}{up}{down}{enter}");
  EXPECT_NE(tmux_->capture().find("INNER.TXT"), std::string::npos) << tmux_->capture();
}

TEST_F(ProgramTerminal, BytesOfAFileNeverReachTheTerminalRaw) {
  const std::string hostile = "\x1b]2;PWNED\x07\x1b[2J\x1b" "c\x9b" "31m";
  dir_.write(hostile, hostile + "\r\n" + hostile + "\r\n");
  dir_.write("ESC.TXT", "\x1b]2;PWNED\x07\x1b[2Jtext\x1b" "c\r\n");
  start();
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }));
  expect_same_screen("");
  // Open each file in turn: whatever the program shows of its bytes, the
  // terminal obeys none of them.
  tmux_->send("Down");
  tmux_->send("Down");
  tmux_->send("Enter");
  expect_same_screen("{down}{down}{enter}", false);
  EXPECT_NE(tmux_->format("#{pane_title}"), "PWNED");
  for (unsigned char c : tmux_->capture()) EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
}

TEST_F(ProgramTerminal, AKeyScriptIsTypedFirstThenThePersonGoesOn) {
  dir_.write("SUB/INNER.TXT", "inner\r\n");
  dir_.write("A.TXT", "hello\r\n");
  // Real seconds pass in {wait:S}; a C locale still gets UTF-8 cells.
  start("--terminal --keys '{down}{wait:0.3}{down}'", "LC_ALL=C");
  expect_same_screen("{down}{down}");
  tmux_->send("Up");
  expect_same_screen("{down}{down}{up}");
}

TEST_F(ProgramTerminal, WithoutADesktopTheTerminalOpens) {
  start("", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }))
      << tmux_->capture();
  expect_same_screen("");
}

// A DISPLAY left over from a desktop that is gone: no window anyone could
// see, so the terminal.
TEST_F(ProgramTerminal, WithADisplayThatIsGoneTheTerminalOpens) {
  start("", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + unused_display());
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }))
      << tmux_->capture();
  expect_same_screen("");
  tmux_->send("Down");
  expect_same_screen("{down}");
}

// --window without a display a person can see ends at once with the reason;
// a driver named in SDL_VIDEODRIVER is taken as asked.
TEST(ProgramWindowOption, WithoutADisplayItEndsWithTheReason) {
  const std::string gone = unused_display();
  const struct {
    std::string env;
    std::string message;  // "" for a window that opens: no complaint
    int exit_code;
  } cases[] = {
      {"-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + gone,
       "veldor: no display: cannot open DISPLAY=" + gone + " (x11 not available)\n", 2},
      {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
       "veldor: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", 2},
      {"-u DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent WAYLAND_DISPLAY=veldor-none",
       "cannot open WAYLAND_DISPLAY=veldor-none", 2},
      {"-u WAYLAND_DISPLAY DISPLAY=" + gone + " SDL_VIDEODRIVER=none-such",
       "veldor: no display: SDL_VIDEODRIVER=none-such", 2},
      // Taken, though nobody sees it: the run goes on until it is stopped.
      {"-u WAYLAND_DISPLAY DISPLAY=" + gone + " SDL_VIDEODRIVER=dummy", "", 124},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    std::string out = shell_output(
        "cd " + shell_quote(dir.str()) + " && env " + c.env + " SDL_AUDIODRIVER=dummy " +
        kLsanOptions + " timeout 3 " + shell_quote(VELDOR_BINARY) +
        " --window </dev/null 2>&1 >/dev/null; echo \"exit $?\"");
    const std::string code = "exit " + std::to_string(c.exit_code) + "\n";
    ASSERT_GE(out.size(), code.size()) << out;
    EXPECT_EQ(out.substr(out.size() - code.size()), code) << out;
    std::string said = out.substr(0, out.size() - code.size());
    if (c.message.empty()) EXPECT_EQ(said.find("veldor:"), std::string::npos) << said;
    else EXPECT_NE(said.find(c.message), std::string::npos) << said;
  }
}

// The window comes from a module beside the program or, installed, in
// ../lib/veldor/; without one that loads, --window ends naming the file
// and why, and the default choice goes on to the terminal, telling both
// reasons when there is none either.
TEST(ProgramWindowOption, TheWindowModuleIsLoadedBesideOrInstalledOrMissedWithTheReason) {
  const std::string program = VELDOR_BINARY;
  const std::string module = program.substr(0, program.rfind('/')) + "/veldor-window.so";
  enum Module { None, Good, Broken };
  const struct {
    Module beside, installed;
    const char* option;
    std::string message;  // "" for a window that opens; BIN: where the program is
    int exit_code;
  } cases[] = {
      {None, Good, "--window", "", 124},
      {Broken, Good, "--window", "", 124},
      {None, None, "--window",
       "veldor: cannot load the window front end BIN/veldor-window.so: cannot open shared object file", 2},
      {Broken, None, "",
       "veldor: cannot load the window front end BIN/veldor-window.so: file too short; "
       "standard input and output are not a terminal\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.beside) + " " + std::to_string(c.installed) + " " + c.option);
    TempDir dir;
    const std::string bin = dir.str() + "/bin";
    const std::string lib = dir.str() + "/lib/veldor";
    std::string setup = "mkdir -p " + shell_quote(bin) + " " + shell_quote(lib) + " && cp " +
                        shell_quote(program) + " " + shell_quote(bin + "/veldor");
    auto put = [&](Module m, const std::string& to) {
      if (m == Good) setup += " && cp " + shell_quote(module) + " " + shell_quote(to);
      if (m == Broken) setup += " && : > " + shell_quote(to + "/veldor-window.so");
    };
    put(c.beside, bin);
    put(c.installed, lib);
    std::string out = shell_output(
        setup + " && cd " + shell_quote(dir.str()) + " && env -u WAYLAND_DISPLAY DISPLAY=" +
        unused_display() + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + kLsanOptions +
        " timeout 3 bin/veldor " + c.option + " </dev/null 2>&1 >/dev/null; echo \"exit $?\"");
    const std::string code = "exit " + std::to_string(c.exit_code) + "\n";
    ASSERT_GE(out.size(), code.size()) << out;
    EXPECT_EQ(out.substr(out.size() - code.size()), code) << out;
    std::string said = out.substr(0, out.size() - code.size());
    std::string expected = c.message;
    if (size_t at = expected.find("BIN"); at != std::string::npos) expected.replace(at, 3, bin);
    if (expected.empty()) EXPECT_EQ(said.find("veldor:"), std::string::npos) << said;
    else EXPECT_NE(said.find(expected), std::string::npos) << said;
  }
}

// The column of the display where `text` starts in a row of a pane, or -1.
int display_column(const std::string& row, const std::string& text) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const size_t at = row.find(text);
  if (at == std::string::npos) return -1;
  int column = 0;
  for (size_t i = 0; i < at;) {
    wchar_t wc = 0;
    std::mbstate_t st{};
    size_t n = std::mbrtowc(&wc, row.data() + i, row.size() - i, &st);
    if (n == 0 || n > 4) n = 1;
    column += std::max(1, wcwidth(wc));
    i += n;
  }
  return column;
}

// The sample collection, which the program's own extraction could have made.
std::string sample_collection() { return read_all(std::string(VELDOR_SOURCE_DIR) + "/sample/91年04月.HIK"); }

// The sample collection with its two pictures, and the keys that show its
// first picture haiku (the collection is the first file of the listing).
void write_picture_sample(const TempDir& dir) {
  for (const char* name : {"91年06月.HIK", "FUJI.KRC", "UME.HGR"})
    dir.write(name, read_all(std::string(VELDOR_SOURCE_DIR) + "/sample/" + name));
}
const std::string kShowPicture = "{down}{down}{enter}{down}{enter}{enter}";

// A vertical page: the vertical brackets in their presentation forms, every
// column two cells wide, so the columns stand where the window has them.
TEST_F(ProgramTerminal, AVerticalPageKeepsItsColumns) {
  dir_.write("91年04月.HIK", sample_collection());
  start();
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }));
  const std::string keys = "{down}{down}{enter}{enter}";
  for (const char* key : {"Down", "Down", "Enter", "Enter"}) tmux_->send(key);
  auto expected = dump_rows(read_all(headless_dump(dir_, keys, "--dump-text", out_.str() + "/dump.txt")));
  std::vector<std::string> seen;
  EXPECT_TRUE(eventually([&] {
    seen = pane_rows(tmux_->capture());
    return seen == expected;
  }, 10)) << tmux_->capture();
  const auto rows = pane_rows_kept(tmux_->capture());
  ASSERT_GE(rows.size(), 25u);
  // The title's vertical 【 and 】 on columns 72-73, the first haiku on
  // 66-67, the first of the left half on 36-37 (0-based: 71, 65, 35).
  EXPECT_EQ(display_column(rows[2], "\uFE3B"), 71) << rows[2];
  EXPECT_EQ(display_column(rows[13], "\uFE3C"), 71) << rows[13];
  EXPECT_EQ(display_column(rows[2], "朝"), 65) << rows[2];
  EXPECT_EQ(display_column(rows[2], "囀"), 35) << rows[2];
  // A vertical 「 heads the fourth haiku, two columns a haiku.
  EXPECT_EQ(display_column(rows[2], "\uFE41"), 47) << rows[2];
}

// A picture haiku in the terminal: the picture in the colours of its own
// palette under the haiku column, then the browser's list back whole.
TEST_F(ProgramTerminal, APictureHaikuInItsOwnColoursThenTheListAgain) {
  write_picture_sample(dir_);
  const std::string fuji = read_all(std::string(VELDOR_SOURCE_DIR) + "/sample/FUJI.KRC");
  PictureImage picture;
  ASSERT_TRUE(picture_decode(PictureFormat::krc, reinterpret_cast<const uint8_t*>(fuji.data()),
                             fuji.size(), picture));
  std::set<std::string> palette;
  for (const auto& v : picture.palette)
    palette.insert(std::to_string(frontend::nearest_xterm256(
        render::palette_rgb(static_cast<uint16_t>((v[1] & 15) << 8 | (v[0] & 15) << 4 | (v[2] & 15))))));

  start();
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }));
  for (const char* key : {"Down", "Down", "Enter", "Down", "Enter"}) tmux_->send(key);
  expect_same_screen("{down}{down}{enter}{down}{enter}", false);
  tmux_->send("Enter");
  auto expected = dump_rows(read_all(headless_dump(dir_, kShowPicture, "--dump-text", out_.str() + "/pic.txt")));
  EXPECT_TRUE(eventually([&] { return pane_rows(tmux_->capture()) == expected; }, 10)) << tmux_->capture();
  // 400x300 at text columns 11-60, rows 4-22: every background there is
  // one of the picture's colours, and there are many of them.
  const auto backgrounds = pane_backgrounds(tmux_->tmux("capture-pane -p -e"));
  ASSERT_GE(backgrounds.size(), 25u);
  std::set<std::string> seen;
  for (int row = 4; row <= 22; ++row)
    for (int col = 11; col <= 60; ++col) {
      const auto& r = backgrounds[static_cast<size_t>(row - 1)];
      ASSERT_GT(r.size(), static_cast<size_t>(col - 1)) << row;
      seen.insert(r[static_cast<size_t>(col - 1)]);
    }
  EXPECT_GE(seen.size(), 6u);
  for (const std::string& bg : seen) EXPECT_EQ(palette.count(bg), 1u) << bg;

  tmux_->send("Space");
  expect_same_screen("{down}{down}{enter}{down}{enter}", false);
}

class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    x_ = std::make_unique<XServer>();
    if (!x_->running()) GTEST_SKIP() << "Xvfb and xdotool are needed";
  }
  // Starts the program in its window and gives the window the keyboard.
  std::unique_ptr<ChildProcess> open_window() {
    auto veldor = std::make_unique<ChildProcess>(
        std::vector<std::string>{"sh", "-c", "cd " + shell_quote(dir_.str()) + " && exec " +
                                                  shell_quote(VELDOR_BINARY) + " --window"},
        std::vector<std::string>{"DISPLAY=" + x_->display(), "SDL_AUDIODRIVER=dummy", kLsanOptions});
    std::string window;
    if (!eventually([&] {
          window = x_->run("xdotool search --name '^VELDOR'");
          return !window.empty();
        })) {
      ADD_FAILURE() << "no window";
      return veldor;
    }
    EXPECT_TRUE(x_->focus(window.substr(0, window.find('\n'))));
    return veldor;
  }

  // Takes screenshots (F12) until one is among `pictures`, at most eight:
  // each try writes the next numbered file, none is ever overwritten.
  bool screenshot_shows(ChildProcess& veldor, const std::set<std::string>& pictures) {
    for (int n = 1; n <= 8; ++n) {
      x_->run("xdotool key F12");
      char name[32];
      std::snprintf(name, sizeof name, "veldor-%04d.png", n);
      std::string shot;
      if (!eventually([&] {
            shot = dir_.read(name);
            return shot.size() > 100 && veldor.poll_exit() < 0;
          }, 10)) {
        ADD_FAILURE() << "no " << name;
        return false;
      }
      eventually([&] { return dir_.read(name) == shot && !shot.empty(); }, 1);
      if (pictures.count(shot)) return true;
    }
    return false;
  }

  std::unique_ptr<XServer> x_;
  TempDir dir_;
  TempDir out_;
};

TEST_F(ProgramWindow, ScreenshotIsThePictureOfTheHeadlessRun) {
  dir_.write("SUB/INNER.TXT", "inner\r\n");
  dir_.write("A.TXT", "hello\r\n");
  // The poet changes picture every moment the selector waits; either of the
  // two pictures of a wait may be caught.
  const std::string keys = "{down}{down}{up}";
  std::string first = read_all(headless_dump(dir_, keys, "--dump-png", out_.str() + "/1.png"));
  std::string second =
      read_all(headless_dump(dir_, keys + "{wait:0.35}", "--dump-png", out_.str() + "/2.png"));
  ASSERT_FALSE(first.empty());

  auto veldor = open_window();
  x_->run("xdotool key Down Down Up");
  EXPECT_TRUE(screenshot_shows(*veldor, {first, second}));
  kill(veldor->pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor->poll_exit() == 0; }));
}

TEST_F(ProgramWindow, WithADesktopTheWindowOpens) {
  ChildProcess veldor({"sh", "-c", "cd " + shell_quote(dir_.str()) + " && exec " +
                                       shell_quote(VELDOR_BINARY) + " </dev/null >/dev/null"},
                      {"DISPLAY=" + x_->display(), "SDL_AUDIODRIVER=dummy", kLsanOptions});
  EXPECT_TRUE(eventually([&] { return !x_->run("xdotool search --name '^VELDOR'").empty(); }));
  kill(veldor.pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor.poll_exit() == 0; }));
}

// The window shows a vertical page as the headless run draws it, with the
// vertical forms of the character generator.
TEST_F(ProgramWindow, AVerticalPageIsThePictureOfTheHeadlessRun) {
  dir_.write("91年04月.HIK", sample_collection());
  const std::string keys = "{down}{down}{enter}{enter}";
  std::string expected = read_all(headless_dump(dir_, keys, "--dump-png", out_.str() + "/page.png"));
  ASSERT_FALSE(expected.empty());
  auto veldor = open_window();
  x_->run("xdotool key Down Down Return Return");
  EXPECT_TRUE(screenshot_shows(*veldor, {expected}));
  kill(veldor->pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor->poll_exit() == 0; }));
}

// The window shows a picture haiku as the headless run draws it, then the
// browser's list again.
TEST_F(ProgramWindow, APictureHaikuIsThePictureOfTheHeadlessRunThenTheList) {
  write_picture_sample(dir_);
  std::string shown = read_all(headless_dump(dir_, kShowPicture, "--dump-png", out_.str() + "/shown.png"));
  std::string list = read_all(headless_dump(dir_, kShowPicture + "{space}", "--dump-png", out_.str() + "/list.png"));
  ASSERT_FALSE(shown.empty());
  ASSERT_NE(shown, list);
  auto veldor = open_window();
  x_->run("xdotool key Down Down Return Down Return Return");
  EXPECT_TRUE(screenshot_shows(*veldor, {shown}));
  x_->run("xdotool key space");
  EXPECT_TRUE(screenshot_shows(*veldor, {list}));
  kill(veldor->pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor->poll_exit() == 0; }));
}

// F1 shows the keys of the screen in use, and the next key puts the screen
// back, in the terminal and in the window, as the headless run has them.
TEST_F(ProgramTerminal, F1ShowsTheKeysOfTheScreenAndAKeyClosesThem) {
  dir_.write("A.TXT", "hello\r\n");
  start();
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ファイル選択") != std::string::npos; }));
  tmux_->send("F1");
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("ﾌｧｲﾙ選択のｷｰ") != std::string::npos; }))
      << tmux_->capture();
  expect_same_screen("{f1}");
  tmux_->send("Enter");
  expect_same_screen("{f1}{enter}");
  EXPECT_EQ(tmux_->capture().find("ﾌｧｲﾙ選択のｷｰ"), std::string::npos);
}

TEST_F(ProgramWindow, F1ShowsTheKeysOfTheScreenAndAKeyClosesThem) {
  dir_.write("A.TXT", "hello\r\n");
  // Under the window the poet may be in either picture of a wait.
  auto dump = [&](const std::string& keys, const std::string& name) {
    return read_all(headless_dump(dir_, keys, "--dump-png", out_.str() + "/" + name));
  };
  const std::set<std::string> help = {dump("{f1}", "1.png"), dump("{wait:0.35}{f1}", "2.png")};
  const std::set<std::string> selector = {dump("{f1}{enter}", "3.png"), dump("{f1}{enter}{wait:0.35}", "4.png")};
  ASSERT_EQ(help.size(), 2u);
  for (const std::string& shot : help) ASSERT_EQ(selector.count(shot), 0u);
  auto veldor = open_window();
  x_->run("xdotool key F1");
  EXPECT_TRUE(screenshot_shows(*veldor, help));
  x_->run("xdotool key Return");
  EXPECT_TRUE(screenshot_shows(*veldor, selector));
  kill(veldor->pid(), SIGTERM);
  EXPECT_TRUE(eventually([&] { return veldor->poll_exit() == 0; }));
}

// The program in a terminal of many terminals' first size: q on the message
// ends it as a normal end does.
TEST_F(ProgramTerminal, QOnTheTooSmallMessageEndsTheProgramWithItsCode) {
  const std::string code = out_.str() + "/code";
  tmux_ = std::make_unique<TmuxSession>(
      80, 24,
      "cd " + shell_quote(dir_.str()) + " && TERM=screen-256color LC_ALL=C.UTF-8 " +
          shell_quote(VELDOR_BINARY) + " --terminal --ambiguous wide; echo $? > " + shell_quote(code));
  ASSERT_TRUE(eventually([&] { return tmux_->capture().find("q or Ctrl-C quits") != std::string::npos; }))
      << tmux_->capture();
  tmux_->send("q");
  ASSERT_TRUE(eventually([&] { return !read_all(code).empty(); })) << tmux_->capture();
  EXPECT_EQ(read_all(code), "0\n");
}

TEST(ProgramOptions, AnUnknownAmbiguousWidthIsRefused) {
  std::string out = shell_output(shell_quote(VELDOR_BINARY) +
                                 " --terminal --ambiguous sideways </dev/null 2>&1; echo \"exit $?\"");
  EXPECT_EQ(out, "veldor: --ambiguous takes narrow or wide\nexit 2\n");
}

}  // namespace

// The launcher as a user runs it: options, dumps, exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/sjis_text.h"
#include "support/temp_dir.h"

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

// A shell command with its output and error output together.
Outcome run_shell(const std::string& cmd) {
  Outcome r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

Outcome run_veldor(const TempDir& dir, const std::string& args) {
  return run_shell("cd '" + dir.str() + "' && '" VELDOR_BINARY "' " + args);
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

size_t code_points(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// A widths line: 80 cells of 1, or 2 followed by -.
bool well_formed_widths(const std::string& line) {
  if (line.size() != 80) return false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '2' && i + 1 < line.size() && line[i + 1] == '-') ++i;
    else if (line[i] != '1') return false;
  }
  return true;
}

TEST(Launcher, AnEmptyScriptWritesBothDumpsAndExitsZero) {
  TempDir dir;
  Outcome r = run_veldor(dir, "--headless --keys '' --dump-text t.txt --dump-png p.png");
  EXPECT_EQ(r.code, 0) << r.output;

  std::string png = dir.read("p.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 400);

  auto dump = lines(dir.read("t.txt"));
  ASSERT_EQ(dump.size(), 103u);
  EXPECT_EQ(dump[25], "--");
  EXPECT_EQ(dump[51], "--");
  EXPECT_EQ(dump[77], "--");
  for (size_t r = 0; r < 25; ++r) {
    const std::string& widths = dump[78 + r];
    EXPECT_TRUE(well_formed_widths(widths)) << "row " << r << ": " << widths;
    // One character of the first block for each character of the widths.
    EXPECT_EQ(code_points(dump[r]), 80u - static_cast<size_t>(std::count(widths.begin(), widths.end(), '-')))
        << "row " << r;
    EXPECT_EQ(dump[26 + r].size(), 80u);
    EXPECT_EQ(dump[52 + r].size(), 80u);
  }
  EXPECT_NE(dump[24].find("ファイル選択"), std::string::npos);
  // The active command item is yellow (6) and reversed, six double-width
  // characters.
  EXPECT_EQ(dump[26 + 24].substr(59, 12), std::string(12, '6'));
  EXPECT_EQ(dump[52 + 24].substr(59, 12), std::string(12, 'R'));
  EXPECT_EQ(dump[78 + 24].substr(59, 12), "2-2-2-2-2-2-");
}

TEST(Launcher, TheExitItemEndsWithItsCodeAndTheDumpsOfTheEnd) {
  TempDir dir;
  dir.write("keys.txt", "{left}{left}{enter}\n");
  Outcome r = run_veldor(dir, "--headless --keys-file keys.txt --dump-text t.txt");
  EXPECT_EQ(r.code, 0) << r.output;
  auto dump = lines(dir.read("t.txt"));
  ASSERT_EQ(dump.size(), 103u);
  EXPECT_EQ(dump[24], std::string(80, ' '));
}

TEST(Launcher, BadOptionsSayWhy) {
  TempDir dir;
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--headless --keys '{nokey}'", "unknown key"},
      {"--headless --clock tomorrow", "--clock takes"},
      {"--headless --scale 0", "--scale takes 1 to 8 or fit, not '0'"},
      {"--headless --scale=9", "--scale takes"},
      {"--headless --scale 2x", "--scale takes"},
      {"--headless --keys-file missing.txt", "cannot read key file"},
      {"--headless --drive 7", "--drive takes"},
      {"--headless --termnal", "unknown option --termnal\nTry 'veldor --help'"},
      {"--headless -x", "unknown option -x\nTry 'veldor --help'"},
      {"--headless --dump-text", "--dump-text needs a value"},
      {"--headless one two", "one directory to start in, not also two"},
      {"--headless missing", "cannot start in missing: No such file or directory"},
  };
  for (const auto& c : cases) {
    Outcome r = run_veldor(dir, c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // none of them started the program
}

// Every option with a value takes it in either form, anywhere on the line.
TEST(Launcher, OptionsTakeTheirValuesAsGetoptLongDoes) {
  TempDir dir;
  dir.write("keys.txt", "{left}{left}{enter}\n");
  const char* forms[] = {
      "--headless --scale=2 --ambiguous=wide --clock='1991-05-12 21:00:00' --keys-file=keys.txt --dump-text=t.txt",
      "--scale 2 --ambiguous wide --clock '1991-05-12 21:00:00' --keys-file keys.txt --dump-text t.txt --headless",
      "--headless --scale fit --keys '{left}{left}' --keys={enter} --dump-text t.txt",
  };
  std::string first;
  for (const char* args : forms) {
    std::filesystem::remove(dir.path() / "t.txt");
    Outcome r = run_veldor(dir, args);
    EXPECT_EQ(r.code, 0) << args << ": " << r.output;
    const std::string dump = dir.read("t.txt");
    EXPECT_EQ(lines(dump).size(), 103u) << args;
    EXPECT_EQ(lines(dump)[24], std::string(80, ' ')) << args;  // the script's exit item was taken
  }
  Outcome v = run_veldor(dir, "--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output.rfind("veldor ", 0), 0u) << v.output;
  EXPECT_EQ(run_veldor(dir, "-V").output, v.output);
}

// veldor DIR works in DIR; the paths beside it are the caller's.
TEST(Launcher, ADirectoryOnTheLineIsWhereTheProgramWorks) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "haiku");
  std::filesystem::create_directories(dir.path() / "out");
  dir.write("haiku/91年04月.HIK", sjis("【91年04月】\r\n"));
  Outcome r = run_shell("cd '" + dir.str() + "/out' && '" VELDOR_BINARY "' --headless --dump-text t.txt ../haiku");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_NE(dir.read("out/t.txt").find("91年04月.HIK"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "haiku" / "VELDOR.DEF"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "VELDOR.DEF"));
}

// The options of a README's table of the launcher's options: the rows of
// the table that names --window (the companion commands have tables too).
std::vector<std::string> readme_options(const char* path) {
  std::ifstream readme(path);
  std::vector<std::string> options;
  bool launcher = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| `-", 0) != 0) {
      if (launcher) break;
      options.clear();
      continue;
    }
    options.push_back(line.substr(3, line.find_first_of(" `", 3) - 3));
    launcher = launcher || options.back() == "--window";
  }
  return launcher ? options : std::vector<std::string>{};
}

TEST(Launcher, HelpListsTheReadmesOptionsAndStartsNothing) {
  const std::vector<std::string> options = readme_options(VELDOR_SOURCE_DIR "/README.md");
  ASSERT_GE(options.size(), 12u);
  // The members' README keeps in step.
  EXPECT_EQ(readme_options(VELDOR_SOURCE_DIR "/README.ja.md"), options);

  TempDir dir;
  for (const char* args : {"--help", "-h", "--headless --keys '' --dump-text t.txt --help --scale 0"}) {
    Outcome r = run_veldor(dir, args);
    EXPECT_EQ(r.code, 0) << args << ": " << r.output;
    EXPECT_EQ(r.output.rfind("usage: veldor ", 0), 0u) << args << ": " << r.output;
    for (const auto& option : options) EXPECT_NE(r.output.find(option), std::string::npos) << args << ": " << option;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "t.txt")) << args;
  }
}

TEST(Launcher, ADumpThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  // A full disk, without filling one.
  std::filesystem::create_symlink("/dev/full", dir.path() / "full.txt");
  std::filesystem::create_symlink("/dev/full", dir.path() / "full.png");
  const struct {
    std::string args;
    std::string unwritten;
  } cases[] = {
      {"--dump-text none/t.txt", "none/t.txt"},
      {"--dump-png none/p.png", "none/p.png"},
      {"--dump-text full.txt", "full.txt"},
      {"--dump-png full.png --dump-text t.txt", "full.png"},
      {"--dump-text .", "."},
      // The program's exit item: the dumps of its end fail just the same.
      {"--keys '{left}{left}{enter}' --dump-text full.txt", "full.txt"},
  };
  for (const auto& c : cases) {
    Outcome r = run_veldor(dir, "--headless " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find("cannot write " + c.unwritten), std::string::npos) << c.args << ": " << r.output;
  }
  // The dump beside the failed one is written whole; the device stays.
  EXPECT_EQ(lines(dir.read("t.txt")).size(), 103u);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "full.png"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Converters the C library cannot load: said, and the run ends with 1.
TEST(Launcher, WithoutItsConvertersVeldorSaysSoAndEnds) {
  TempDir dir;
  // A module list of its own that names a module that is not there.
  dir.write("gconv/gconv-modules", "module CP932// INTERNAL NONE 1\nmodule INTERNAL CP932// NONE 1\n");
  const Outcome r = run_shell("cd '" + dir.str() + "' && GCONV_PATH='" + dir.str() + "/gconv' '" VELDOR_BINARY
                              "' --headless --dump-text t.txt");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("cannot convert between Shift-JIS (CP932) and UTF-8"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "t.txt"));
}

// A file-size limit is a full disk: the extraction says it cannot write,
// and no line is left cut off.
TEST(Launcher, AFileSizeLimitIsToldAsAFullDisk) {
  TempDir dir;
  std::string log;
  for (int i = 0; i < 3000; ++i)
    log += "#0001 (TAROU01)   91/0" + std::to_string(5 + i % 3) + "/14    21:05:33\r\n" +
           sjis("　　　　　若葉して窓の明るき朝餉かな　花野子") + "\r\n";
  dir.write("LOG.TXT", log);
  const Outcome r = run_shell("cd '" + dir.str() + "' && prlimit --fsize=50000 '" VELDOR_BINARY
                              "' --headless --keys '{down}{down}{enter}{down}{down}{enter}{enter}' --dump-text t.txt");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(dir.read("t.txt").find("抽出ﾌｧｲﾙに書けません！"), std::string::npos);
  int batches = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    if (e.path().extension() != ".$$$") continue;
    ++batches;
    EXPECT_TRUE(dir.read(e.path().filename().string()).ends_with("\r\n")) << e.path();
  }
  EXPECT_GT(batches, 0);
}

TEST(Launcher, HeadlessRunsOnTheVirtualClockAreRepeatable) {
  TempDir dir;
  // The selector dozes off after a few idle seconds; the clock only moves
  // by the script, so two runs give the same screen. (The dumps go below a
  // directory, so both runs list the same entries.)
  std::filesystem::create_directory(dir.path() / "out");
  const std::string run = "--headless --clock '1991-05-12 21:00:00' --keys '{wait:8}' --dump-png ";
  EXPECT_EQ(run_veldor(dir, run + "out/a.png").code, 0);
  EXPECT_EQ(run_veldor(dir, run + "out/b.png").code, 0);
  std::string a = dir.read("out/a.png");
  EXPECT_FALSE(a.empty());
  EXPECT_TRUE(a == dir.read("out/b.png"));
}

// `make run` as a user runs it day after day: the sample goes in only where
// a file of it is missing, and what the user changed or made stays.
TEST(MakeRun, AddsMissingSampleFilesAndKeepsTheUsers) {
  TempDir dir;
  const std::filesystem::path scratch = dir.path() / "veldor-sample";
  const std::string build = std::filesystem::path(VELDOR_BINARY).parent_path().string();
  // Without the make this test may run under, whose flags would pass down.
  const std::string make = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C '" VELDOR_SOURCE_DIR
                           "' -o programs run BUILD='" + build + "' SCRATCH='" + scratch.string() +
                           "' VELDOR_ARGS='--headless --dump-text dump.txt'";
  const std::filesystem::path sample = VELDOR_SOURCE_DIR "/sample";
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };

  Outcome first = run_shell(make);
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_NE(first.output.find("VELDOR starts in " + scratch.string()), std::string::npos) << first.output;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sample)) {
    EXPECT_EQ(read(scratch / entry.path().filename()), read(entry.path())) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 5);
  EXPECT_TRUE(std::filesystem::exists(scratch / "dump.txt"));  // it ran there

  dir.write("veldor-sample/91年04月.HIK", "the user's own collection");
  dir.write("veldor-sample/91年05月.HIK", "made in the last run");
  std::filesystem::remove(scratch / "LOG9105.TXT");
  Outcome second = run_shell(make);
  ASSERT_EQ(second.code, 0) << second.output;
  EXPECT_EQ(dir.read("veldor-sample/91年04月.HIK"), "the user's own collection");
  EXPECT_EQ(dir.read("veldor-sample/91年05月.HIK"), "made in the last run");
  EXPECT_EQ(dir.read("veldor-sample/LOG9105.TXT"), read(sample / "LOG9105.TXT"));
}

// make install into a PREFIX of one's own, then veldor from there in
// another folder, the window module found where it was put; make
// uninstall takes all of it out again.
TEST(MakeInstall, InstallsCommandsModuleAndSampleThenTakesThemOut) {
  TempDir dir;
  const std::filesystem::path prefix = dir.path() / "prefix";
  const std::string build = std::filesystem::path(VELDOR_BINARY).parent_path().string();
  const std::string make = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C '" VELDOR_SOURCE_DIR
                           "' -o programs BUILD='" + build + "' PREFIX='" + prefix.string() + "' ";
  Outcome installed = run_shell(make + "install");
  ASSERT_EQ(installed.code, 0) << installed.output;
  for (const char* file : {"bin/veldor", "bin/veldor-picture", "bin/veldor-book", "bin/veldor-find", "lib/veldor/veldor-window.so",
                           "share/veldor/sample/LOG9105.TXT", "share/doc/veldor/README.md"})
    EXPECT_TRUE(std::filesystem::exists(prefix / file)) << file;

  std::filesystem::copy(prefix / "share/veldor/sample", dir.path() / "haiku");
  std::filesystem::create_directories(dir.path() / "elsewhere");
  const std::string elsewhere = "cd '" + dir.str() + "/elsewhere' && ";
  const std::string veldor = "'" + (prefix / "bin/veldor").string() + "' ";
  Outcome headless = run_shell(elsewhere + veldor + "--headless --dump-text t.txt ../haiku");
  EXPECT_EQ(headless.code, 0) << headless.output;
  EXPECT_NE(dir.read("elsewhere/t.txt").find("LOG9105.TXT"), std::string::npos);
  // The window module is loaded from the installed place (SDL's dummy
  // driver stands in for a display); the script ends the program.
  Outcome window = run_shell(elsewhere + "SDL_VIDEODRIVER=dummy LSAN_OPTIONS=suppressions='" VELDOR_SOURCE_DIR
                                 "/tests/frontend/lsan.supp' " + veldor + "--window --keys '{left}{left}{enter}' --dump-text w.txt ../haiku");
  EXPECT_EQ(window.code, 0) << window.output;
  EXPECT_EQ(lines(dir.read("elsewhere/w.txt")).size(), 103u);
  Outcome version = run_shell("'" + (prefix / "bin/veldor-picture").string() + "' 2>&1 | head -1");
  EXPECT_NE(version.output.find("veldor-picture"), std::string::npos) << version.output;

  Outcome removed = run_shell(make + "uninstall");
  ASSERT_EQ(removed.code, 0) << removed.output;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix))
    EXPECT_TRUE(entry.is_directory()) << entry.path() << " left behind";
}

}  // namespace

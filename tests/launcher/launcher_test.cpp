// The launcher as a user runs it: options, dumps, exit codes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome run_veldor(const TempDir& dir, const std::string& args) {
  std::string cmd = "cd '" + dir.str() + "' && '" VELDOR_BINARY "' " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(cmd.c_str(), "r");
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Cells of a UTF-8 line: ASCII and half-width katakana one, others two.
size_t cells(const std::string& line) {
  size_t n = 0;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    bool half_kana = len == 3 && c == 0xEF &&
                     ((static_cast<unsigned char>(line[i + 1]) == 0xBD &&
                       static_cast<unsigned char>(line[i + 2]) >= 0xA1) ||
                      static_cast<unsigned char>(line[i + 1]) == 0xBE);
    n += (len == 1 || half_kana) ? 1 : 2;
    i += len;
  }
  return n;
}

TEST(Launcher, AnEmptyScriptWritesBothDumpsAndExitsZero) {
  TempDir dir;
  Outcome r = run_veldor(dir, "--headless --keys '' --dump-text t.txt --dump-png p.png --anything-else");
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
  ASSERT_EQ(dump.size(), 77u);
  EXPECT_EQ(dump[25], "--");
  EXPECT_EQ(dump[51], "--");
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(cells(dump[static_cast<size_t>(r)]), 80u) << "row " << r;
    EXPECT_EQ(dump[26 + static_cast<size_t>(r)].size(), 80u);
    EXPECT_EQ(dump[52 + static_cast<size_t>(r)].size(), 80u);
  }
  EXPECT_NE(dump[24].find("ファイル選択"), std::string::npos);
  // The active command item is yellow (6) and reversed.
  EXPECT_EQ(dump[26 + 24].substr(59, 12), std::string(12, '6'));
  EXPECT_EQ(dump[52 + 24].substr(59, 12), std::string(12, 'R'));
}

TEST(Launcher, TheExitItemEndsWithItsCodeAndTheDumpsOfTheEnd) {
  TempDir dir;
  dir.write("keys.txt", "{left}{left}{enter}\n");
  Outcome r = run_veldor(dir, "--headless --keys-file keys.txt --dump-text t.txt");
  EXPECT_EQ(r.code, 0) << r.output;
  auto dump = lines(dir.read("t.txt"));
  ASSERT_EQ(dump.size(), 77u);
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
      {"--headless --scale 0", "--scale takes"},
      {"--headless --keys-file missing.txt", "cannot read key file"},
      {"--headless --drive 7", "--drive takes"},
  };
  for (const auto& c : cases) {
    Outcome r = run_veldor(dir, c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
  }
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

}  // namespace

// Text-mode reading of arbitrary file bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"

namespace {

// The scratch tree, removed when the fuzzer exits.
struct Scratch {
  std::string dir;
  ~Scratch() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};
Scratch g_scratch;
std::string& g_root = g_scratch.dir;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "dos_text_file_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_root.empty()) {
    char tmpl[] = "/tmp/veldor-text-fuzz-XXXXXX";
    check(mkdtemp(tmpl) != nullptr, "mkdtemp");
    g_root = tmpl;
    dos::drives_init(g_root);
  }
  // The first byte chooses the line buffer size; the rest is the file.
  int line_size = size ? 2 + data[0] % 100 : 81;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size) bytes.erase(0, 1);
  std::ofstream(g_root + "/IN.TXT", std::ios::binary) << bytes;

  // What text mode must give: up to the first 0x1A, without any CR.
  std::string want;
  for (char c : bytes) {
    if (c == '\x1A') break;
    if (c != '\r') want.push_back(c);
  }

  dos::File f;
  check(f.open("IN.TXT", "rt"), "open");
  std::string got;
  std::vector<char> buf(static_cast<size_t>(line_size));
  std::vector<int64_t> marks;  // raw positions before each line
  std::vector<std::string> lines;
  for (;;) {
    int64_t pos = f.tell();
    check(pos >= 0 && pos <= static_cast<int64_t>(bytes.size()), "position out of the file");
    marks.push_back(pos);
    if (!f.gets(buf.data(), line_size)) break;
    std::string line(buf.data());
    lines.push_back(line);
    check(line.size() <= static_cast<size_t>(line_size - 1), "line too long");
    got += line;
  }
  check(f.eof() || want.empty(), "stopped before the end");
  // A NUL byte cuts a line short as fgets's caller sees it.
  if (want.find('\0') == std::string::npos) check(got == want, "gets text differs");

  // Going back to a recorded position reads on with the text from there.
  for (size_t i = 0; i < marks.size(); i += 1 + marks.size() / 8) {
    check(f.seek(marks[i], SEEK_SET) == 0, "seek");
    std::string from_there;
    for (size_t k = static_cast<size_t>(marks[i]); k < bytes.size() && bytes[k] != '\x1A'; ++k)
      if (bytes[k] != '\r') from_there.push_back(bytes[k]);
    std::string rest;
    for (int c; (c = f.getc()) != EOF;) rest.push_back(static_cast<char>(c));
    check(rest == from_there, "text after seek differs");
  }

  // Passing over lines leaves to gets exactly those lines, at the same
  // positions, that may begin with one of the starts.
  static const std::string_view starts[] = {"#", "\x81\x40"};
  f.rewind();
  for (size_t next = 0;;) {
    int64_t last = -1, passed = -1;
    f.skip_lines(starts, line_size, last);
    const int64_t at = f.tell();
    for (; next < lines.size() && marks[next] < at; ++next) {
      for (std::string_view st : starts) check(!lines[next].starts_with(st), "a wanted line passed over");
      passed = marks[next];
    }
    check(last == passed, "the last line passed over misnamed");
    if (!f.gets(buf.data(), line_size)) {
      check(next == lines.size(), "lines lost by passing over");
      break;
    }
    check(next < lines.size() && marks[next] == at && lines[next] == buf.data(), "a line read differs");
    ++next;
  }

  // Lines read as views are the lines gets reads, cut at a NUL and without
  // their line feed, at the same positions.
  f.rewind();
  for (size_t i = 0;; ++i) {
    check(f.tell() == marks[i], "a line view starts elsewhere");
    std::string_view text;
    if (!f.read_line(buf.data(), line_size, text)) {
      check(i == lines.size(), "line views end early");
      break;
    }
    check(i < lines.size(), "line views run on");
    std::string_view line = lines[i];
    if (line.ends_with('\n')) line.remove_suffix(1);
    check(text == line, "a line view differs");
  }

  f.rewind();
  std::string all(want.size() + 5, '\0');
  size_t n = f.read(all.data(), 1, all.size());
  all.resize(n);
  check(all == want, "read text differs");
  check(f.close(), "close");
  return 0;
}

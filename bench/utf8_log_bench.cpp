// Choosing a large log: the UTF-8 check of the whole file and, for a UTF-8
// log, its conversion into the copy the program reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_log.h"
#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/utf8_as_shift_jis.h"

namespace {

constexpr size_t kLogBytes = 100u << 20;

// The same generated log as Shift-JIS, as UTF-8 and as plain ASCII, written
// once for all benchmarks; the scratch directory goes away at exit.
struct ScratchLogs {
  std::string dir;
  size_t sjis_size = 0, utf8_size = 0, ascii_size = 0;
  ScratchLogs() {
    char tmpl[] = "/tmp/veldor-bench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    std::ofstream sjis(dir + "/SJIS.TXT", std::ios::binary), utf8(dir + "/UTF8.TXT", std::ios::binary),
        ascii(dir + "/ASCII.TXT", std::ios::binary);
    const std::string ascii_line = "SIGNAME:HAIKU 012/040 the board's own English text\r\n";
    for (int n = 0; utf8_size < kLogBytes; ++n) {
      const std::string block = bench_log_block(n, 91 + n / 12 % 9, n % 12 + 1);
      const std::string block_utf8 = *dos::cp932_to_utf8(block);
      sjis << block;
      utf8 << block_utf8;
      sjis_size += block.size();
      utf8_size += block_utf8.size();
    }
    for (; ascii_size < kLogBytes; ascii_size += ascii_line.size()) ascii << ascii_line;
    dos::drives_init(dir);
  }
  ~ScratchLogs() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

ScratchLogs& scratch() {
  static ScratchLogs logs;
  return logs;
}

void choose(benchmark::State& state, const char* name, size_t bytes, bool converted) {
  for (auto _ : state) {
    dos::Utf8AsShiftJis as_sjis(name);
    if (as_sjis.converted() != converted) state.SkipWithError("judged otherwise");
    benchmark::DoNotOptimize(as_sjis);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// Converted: the whole file checked, then converted.
void BM_ChooseUtf8Log(benchmark::State& state) {
  choose(state, "UTF8.TXT", scratch().utf8_size, true);
}
BENCHMARK(BM_ChooseUtf8Log)->Unit(benchmark::kMillisecond);

// Read as it stands: Shift-JIS is told from UTF-8 at its first kanji.
void BM_ChooseShiftJisLog(benchmark::State& state) {
  choose(state, "SJIS.TXT", scratch().sjis_size, false);
}
BENCHMARK(BM_ChooseShiftJisLog)->Unit(benchmark::kMillisecond);

// Read as it stands, but only after the whole file has been checked.
void BM_ChooseAsciiLog(benchmark::State& state) {
  choose(state, "ASCII.TXT", scratch().ascii_size, false);
}
BENCHMARK(BM_ChooseAsciiLog)->Unit(benchmark::kMillisecond);

// Reading the converted copy line by line, against the Shift-JIS file.
void read_lines(benchmark::State& state, const char* name) {
  char buf[81];
  for (auto _ : state) {
    dos::File f;
    if (!f.open(name, "r")) state.SkipWithError("open failed");
    size_t lines = 0;
    while (f.gets(buf, sizeof buf)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * scratch().sjis_size));
}

void BM_GetsConvertedCopy(benchmark::State& state) {
  scratch();
  dos::Utf8AsShiftJis as_sjis("UTF8.TXT");
  read_lines(state, "UTF8.TXT");
}
BENCHMARK(BM_GetsConvertedCopy)->Unit(benchmark::kMillisecond);

void BM_GetsShiftJisFile(benchmark::State& state) {
  scratch();
  read_lines(state, "SJIS.TXT");
}
BENCHMARK(BM_GetsShiftJisFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

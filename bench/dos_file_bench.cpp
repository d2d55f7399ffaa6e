// Reading a large Shift-JIS log through the DOS stdio layer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"

namespace {

// The log is filled up to this size in whole lines of 42 bytes, so it ends 40 bytes over; the
// throughput figures count this constant.
constexpr size_t kLogBytes = 32u << 20;

// A log of CR LF lines, written once for all benchmarks; the scratch
// directory goes away at exit.
struct ScratchLog {
  std::string dir;
  ScratchLog() {
    // A writable array, because mkdtemp puts the final name in place of the X's.
    char tmpl[] = "/tmp/veldor-bench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    std::ofstream out(dir + "/LOG.TXT", std::ios::binary);
    // 　　　　　古池や蛙飛び込む水の音　　芭蕉
    const std::string line =
        "\x81\x40\x81\x40\x81\x40\x81\x40\x81\x40\x8C\xC3\x92\x72\x82\xE2\x8A\x5E"
        "\x94\xF2\x82\xD1\x8D\x9E\x82\xDE\x90\x85\x82\xCC\x89\xB9\x81\x40\x81\x40"
        "\x94\x6F\x8F\xC5\r\n";
    for (size_t n = 0; n < kLogBytes; n += line.size()) out << line;
    // Makes the scratch directory the one where the benchmarks' bare names LOG.TXT and OUT.TXT are
    // found. The log's stream is closed when the constructor returns, before a benchmark can open
    // the file.
    dos::drives_init(dir);
  }
  ~ScratchLog() {
    // With an error code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Built on the first call and shared after that. Each benchmark calls it ahead of its timed loop,
// so writing the log is never measured.
ScratchLog& scratch() {
  static ScratchLog log;
  return log;
}

// A log line with its terminator fits the 81 bytes, so one gets reads one line. Opening the file
// is part of the measured time.
void BM_GetsTextLog(benchmark::State& state) {
  scratch();
  char buf[81];
  for (auto _ : state) {
    dos::File f;
    if (!f.open("LOG.TXT", "r")) state.SkipWithError("open failed");
    size_t lines = 0;
    while (f.gets(buf, sizeof buf)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_GetsTextLog)->Unit(benchmark::kMillisecond);

// The same loop as BM_GetsTextLog plus a tell after each line; the difference between the two is
// what asking for the position costs.
void BM_GetsWithTellTextLog(benchmark::State& state) {
  scratch();
  char buf[81];
  for (auto _ : state) {
    dos::File f;
    if (!f.open("LOG.TXT", "r")) state.SkipWithError("open failed");
    int64_t last = 0;
    while (f.gets(buf, sizeof buf)) last = f.tell();
    benchmark::DoNotOptimize(last);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_GetsWithTellTextLog)->Unit(benchmark::kMillisecond);

void BM_GetcTextLog(benchmark::State& state) {
  scratch();
  for (auto _ : state) {
    dos::File f;
    if (!f.open("LOG.TXT", "r")) state.SkipWithError("open failed");
    size_t sum = 0;
    // c is an int so that EOF stays distinct from the byte values, and the sum gives the loop a
    // result that must be computed.
    for (int c; (c = f.getc()) != EOF;) sum += static_cast<size_t>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_GetcTextLog)->Unit(benchmark::kMillisecond);

// Needs scratch() only for the directory, not for the log. Each iteration opens OUT.TXT anew, and
// its close is timed along with the writes.
void BM_PutsTextFile(benchmark::State& state) {
  scratch();
  const char* line = "\x81\x40\x81\x40\x8C\xC3\x92\x72\x82\xE2   \x81\x79\x94\x6F\x8F\xC5\x81\x7A\n";
  for (auto _ : state) {
    dos::File f;
    if (!f.open("OUT.TXT", "w")) state.SkipWithError("open failed");
    for (int i = 0; i < 200000; ++i) f.puts(line);
    f.close();
  }
  // Counts lines rather than bytes, so its rate does not compare directly with those of the
  // reading benchmarks.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 200000));
}
BENCHMARK(BM_PutsTextFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

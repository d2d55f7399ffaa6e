// Parsing, unconditional extraction and opening a message over a generated
// 100 MB log; parsing also over a 1 GB one (VELDOR_BENCH_1GB=1).
// VELDOR_BENCH_DIR names a directory that keeps the log (for comparing with
// other tools over the same file); otherwise a temporary one is used.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_folder.h"
#include "bench_log.h"
#include "logs/collection_files.h"
#include "logs/haiku_extraction.h"
#include "logs/log_parser.h"
#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"
#include "run_state/position_table.h"
#include "run_state/run_paths.h"
#include "shell/program_main.h"
#include "vertical/message_page.h"
#include "vertical/page_grid.h"

namespace {

constexpr size_t kLogBytes = 100u * 1024 * 1024;

// The log of the benchmarks, a 20 MB one whose month changes with every
// block of messages, and one of the same size and months whose months come
// in runs of 400 blocks.
constexpr size_t kChangingLogBytes = 20u * 1024 * 1024;
const char* const kChangingLog = "MONTHS.LOG";
const char* const kMonthRunsLog = "RUNS.LOG";

// The parse is also measured over a 1 GB log, when VELDOR_BENCH_1GB is set.
constexpr size_t kHugeLogBytes = 1024u * 1024 * 1024;
const char* const kHugeLog = "HUGE.LOG";

struct BenchLog : BenchFolder {
  BenchLog() : BenchFolder("/tmp/LOGBN") {
    // Months run through 91/01 .. 99/12, 400 blocks each.
    // A kept directory keeps its logs too: made once, profiled many times.
    auto make = [&](const std::string& name, size_t bytes, int blocks_per_month) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(dir + "/" + name, ec);
      if (!keep || ec || size < bytes)
        write_bench_log(dir + "/" + name, bytes, blocks_per_month);
      // Timings of a log that is not there would look like a fast run.
      if (std::filesystem::file_size(dir + "/" + name, ec) < bytes || ec) {
        std::fprintf(stderr, "log_bench: cannot write %s/%s\n", dir.c_str(), name.c_str());
        std::exit(1);
      }
    };
    make("BIG.LOG", kLogBytes, 400);
    make(kChangingLog, kChangingLogBytes, 1);
    make(kMonthRunsLog, kChangingLogBytes, 400);
    // On a disk, the writeback of logs just written would run during the
    // timings.
    ::sync();
  }
  ~BenchLog() {
    if (keep) clear_collections();
  }
  // Removes the extraction, collection, kept and own files the run made.
  void clear_collections() const {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
      std::string ext = e.path().extension().string();
      if (ext == ".HIK" || ext == ".$$$" || ext == ".KEP" || e.path().filename().string().starts_with(".veldor-"))
        std::filesystem::remove(e.path(), ec);
    }
  }
};

BenchLog& bench_log() {
  static BenchLog log;
  return log;
}

// A field of /proc/self/status in bytes ("VmHWM", "VmRSS").
double status_bytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.starts_with(key)) return std::strtod(line.c_str() + key.size(), nullptr) * 1024;
  return 0;
}

// Lowers the resident high-water mark to what is resident now, so that a
// parse's peak is not hidden by an earlier, larger one.
void reset_peak_rss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The 1 GB log, made on first use: writing it takes a while.
const char* huge_log() {
  const BenchLog& log = bench_log();
  std::error_code ec;
  const auto size = std::filesystem::file_size(log.dir + "/" + kHugeLog, ec);
  if (!log.keep || ec || size < kHugeLogBytes) write_bench_log(log.dir + "/" + kHugeLog, kHugeLogBytes, 400);
  ::sync();
  return kHugeLog;
}

// Arg: the log's size in MB (100, or 1024 when VELDOR_BENCH_1GB is set).
void BM_LogParse(benchmark::State& state) {
  bench_log();
  const bool huge = state.range(0) == 1024;
  const char* name = huge ? huge_log() : "BIG.LOG";
  const size_t bytes = huge ? kHugeLogBytes : kLogBytes;
  log_release();
  position_table_reset();
  reset_peak_rss();
  const double before = status_bytes("VmRSS");
  for (auto _ : state) {
    // Each parse starts from no records, as the log menu's does.
    state.PauseTiming();
    log_release();
    state.ResumeTiming();
    dos::File file;
    if (!file.open(name, "r")) state.SkipWithError("cannot open the log");
    message_count = 0;
    log_parse_messages(file);
    file.close();
    benchmark::DoNotOptimize(message_count);
  }
  const double rise = status_bytes("VmHWM") - before;
  state.counters["messages"] = message_count;
  // What the parse keeps: the message records and their positions.
  state.counters["records_MB"] =
      static_cast<double>(message_table.held_bytes() + position_table.held_bytes()) / (1 << 20);
  // How far the high-water mark rose over the parses: the records and
  // whatever the parse held on the way; and that for each message.
  state.counters["peak_rise_MB"] = rise / (1 << 20);
  state.counters["peak_B_per_msg"] = message_count > 0 ? rise / message_count : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  log_release();
}
BENCHMARK(BM_LogParse)
    ->Apply([](benchmark::internal::Benchmark* b) {
      b->Arg(100);
      if (std::getenv("VELDOR_BENCH_1GB")) b->Arg(1024);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Whole-log extraction with gathering, as the log menu's third item runs it.
void extract_whole_log(benchmark::State& state, const char* log_name, size_t bytes) {
  const BenchLog& log = bench_log();
  auto full = dos::dos_full_path(log_name);
  chosen_path = full ? *full : log_name;
  int count = 0;
  uintmax_t collection_bytes = 0;
  for (auto _ : state) {
    count = append_log_haiku(chosen_path).written;
    gather_extractions();
    state.PauseTiming();
    // What the floor writes twice: the haiku, once to the extraction files
    // and once to the collections.
    collection_bytes = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(log.dir, ec))
      if (e.path().extension() == ".HIK") collection_bytes += e.file_size(ec);
    log.clear_collections();
    state.ResumeTiming();
  }
  state.counters["haiku"] = count;
  state.counters["collections_MB"] = static_cast<double>(collection_bytes) / (1 << 20);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ExtractUnconditional(benchmark::State& state) { extract_whole_log(state, "BIG.LOG", kLogBytes); }
BENCHMARK(BM_ExtractUnconditional)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExtractChangingMonths(benchmark::State& state) {
  extract_whole_log(state, kChangingLog, kChangingLogBytes);
}
BENCHMARK(BM_ExtractChangingMonths)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExtractMonthRuns(benchmark::State& state) { extract_whole_log(state, kMonthRunsLog, kChangingLogBytes); }
BENCHMARK(BM_ExtractMonthRuns)->Unit(benchmark::kMillisecond)->Iterations(2);

// The gathering alone: the extraction files of the whole log moved into
// 108 new collections (0), or into collections that hold them already (1).
void BM_GatherExtractions(benchmark::State& state) {
  const BenchLog& log = bench_log();
  auto full = dos::dos_full_path("BIG.LOG");
  chosen_path = full ? *full : "BIG.LOG";
  for (auto _ : state) {
    state.PauseTiming();
    log.clear_collections();
    if (state.range(0) == 1) {
      append_log_haiku(chosen_path);
      gather_extractions();
    }
    append_log_haiku(chosen_path);
    state.ResumeTiming();
    gather_extractions();
  }
  log.clear_collections();
}
BENCHMARK(BM_GatherExtractions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first page of the first and of the last message: a message is reached
// by its position, so both cost the same, however long the log.
void BM_MessagePage(benchmark::State& state) {
  bench_log();
  dos::File file;
  if (!file.open("BIG.LOG", "r")) state.SkipWithError("cannot open the log");
  message_count = 0;
  log_parse_messages(file);
  const int n = state.range(0) == 0 ? 1 : message_count;
  for (auto _ : state) {
    file.seek(position_table[static_cast<size_t>(n)], SEEK_SET);
    page_more = true;
    build_message_page(file);
    benchmark::DoNotOptimize(page_grid.bytes[0]);
  }
  state.counters["message"] = n;
  log_release();
}
BENCHMARK(BM_MessagePage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

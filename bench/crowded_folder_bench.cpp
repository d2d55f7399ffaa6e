// The whole-log extraction and gathering of one log of 63 423 haiku (21 141
// messages of three) in folders that hold more: its haiku over 108 months
// or over 1 200, and the same 108 months in a folder that already holds
// 10 000 other files, of 8.3 names or of long names sharing a stem.
// Each case beside its plain one: 108 months in a folder of nothing else.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_folder.h"
#include "bench_log.h"
#include "logs/collection_files.h"
#include "logs/haiku_extraction.h"
#include "platform/dos/paths.h"

namespace {

constexpr int kBlocks = 21141;

enum Others { kNoOthers, kShortNames, kLongNames };

struct CrowdedFolder : BenchFolder {
  CrowdedFolder(int months, int blocks_per_month, Others others) : BenchFolder("/tmp/CROWDB") {
    write_bench_log_blocks(dir + "/BENCH.LOG", kBlocks, blocks_per_month, months);
    for (int i = 0; others != kNoOthers && i < 10000; ++i) {
      char name[64];
      if (others == kShortNames) std::snprintf(name, sizeof name, "F%07d.DAT", i);
      else std::snprintf(name, sizeof name, "a member's notes number %05d.txt", i);
      ::close(::open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    ::sync();
  }
  void clear_collections() const {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".HIK" || ext == ".$$$" || e.path().filename().string().starts_with(".veldor-"))
        std::filesystem::remove(e.path(), ec);
    }
  }
};

std::string log_path() {
  auto full = dos::dos_full_path("BENCH.LOG");
  return full ? *full : "BENCH.LOG";
}

// Extraction and gathering together.
void BM_ExtractAndGather(benchmark::State& state) {
  const CrowdedFolder folder(108, kBlocks / 108 + 1, static_cast<Others>(state.range(0)));
  const std::string log = log_path();
  int haiku = 0;
  const uint64_t listed = dos::listings_made();
  for (auto _ : state) {
    haiku = append_log_haiku(log).written;
    gather_extractions();
    state.PauseTiming();
    folder.clear_collections();
    state.ResumeTiming();
  }
  state.counters["haiku"] = haiku;
  // Folders read whole, a run: each one of 10 000 entries costs.
  state.counters["listings"] =
      benchmark::Counter(static_cast<double>(dos::listings_made() - listed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExtractAndGather)
    ->ArgName("others")
    ->Arg(kNoOthers)
    ->Arg(kShortNames)
    ->Arg(kLongNames)
    ->Unit(benchmark::kMillisecond);

// The gathering alone, the months in runs (changing 0) or changing with
// every message (1).
void BM_GatherMonths(benchmark::State& state) {
  const int months = static_cast<int>(state.range(0));
  const CrowdedFolder folder(months, state.range(1) ? 1 : kBlocks / months + 1, kNoOthers);
  const std::string log = log_path();
  for (auto _ : state) {
    state.PauseTiming();
    folder.clear_collections();
    append_log_haiku(log);
    state.ResumeTiming();
    gather_extractions();
  }
  folder.clear_collections();
}
BENCHMARK(BM_GatherMonths)
    ->ArgNames({"months", "changing"})
    ->Args({108, 0})
    ->Args({1200, 0})
    ->Args({108, 1})
    ->Args({1200, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

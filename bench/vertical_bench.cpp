// Counting the vertical pages of a 100 000-haiku collection and exporting
// it as a vertical text file. VELDOR_BENCH_DIR names a directory that keeps
// the collection (for comparing with other tools over the same file);
// otherwise a temporary one is used.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_collection.h"
#include "bench_folder.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/dos/paths.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "shell/program_main.h"
#include "vertical/collection_page.h"
#include "vertical/vertical_export.h"

namespace {

constexpr int kHaiku = 100000;
const char* const kName = "BIG.HIK";

// The collection of bench_collection.h, in a folder of its own.
struct BenchCollection : BenchFolder {
  BenchCollection() : BenchFolder("/tmp/VERBN") { write_bench_collection(dir + "/" + kName, kHaiku); }
  ~BenchCollection() {
    std::error_code ec;
    std::filesystem::remove(dir + "/BIG.TTE", ec);
  }
};

BenchCollection& collection() {
  static BenchCollection c;
  return c;
}

void BM_CountPages(benchmark::State& state) {
  collection();
  int pages = 0;
  for (auto _ : state) {
    dos::File file;
    if (!file.open(kName, "r")) state.SkipWithError("cannot open the collection");
    pages = 0;
    for_each_collection_page(file, [&](int64_t) { ++pages; });
    file.close();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_CountPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportVerticalText(benchmark::State& state) {
  const BenchCollection& c = collection();
  auto full = dos::dos_full_path(kName);
  chosen_path = full ? *full : kName;
  for (auto _ : state) {
    pc98::machine().key_push(kKeyReturn);  // the completion message's key
    export_vertical_text("BIG");
  }
  std::error_code ec;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(c.dir + "/BIG.TTE", ec));
}
BENCHMARK(BM_ExportVerticalText)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

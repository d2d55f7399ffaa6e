// The vertical viewer over a 100 000-haiku collection: opening it (the
// pages counted, page 1 shown) and paging on to the last page, each left
// again with 終了. VELDOR_BENCH_DIR names a directory that keeps the
// collection (for comparing with other tools over the same file);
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
#include "vertical/vertical_viewer.h"

namespace {

constexpr int kHaiku = 100000;
const char* const kName = "BIG.HIK";

// The collection of bench_collection.h, in a folder of its own.
struct BenchCollection : BenchFolder {
  int pages = 0;
  BenchCollection() : BenchFolder("/tmp/VERVW") {
    write_bench_collection(dir + "/" + kName, kHaiku);
    auto full = dos::dos_full_path(kName);
    chosen_path = full ? *full : kName;
    dos::File file;
    if (!file.open(kName, "r")) std::abort();
    for_each_collection_page(file, [&](int64_t) { ++pages; });
    file.close();
  }
};

BenchCollection& collection() {
  static BenchCollection c;
  return c;
}

// From 前頁, the bar's item at the start, three to the left is 終了.
void push_leave() {
  auto& m = pc98::machine();
  for (int i = 0; i < 3; ++i) m.key_push(kKeyLeft);
  m.key_push(kKeyReturn);
}

void BM_OpenViewer(benchmark::State& state) {
  const BenchCollection& c = collection();
  for (auto _ : state) {
    vertical_viewer_reset();
    push_leave();
    vertical_viewer();
  }
  state.counters["pages"] = c.pages;
}
BENCHMARK(BM_OpenViewer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ViewerLastPage(benchmark::State& state) {
  const BenchCollection& c = collection();
  for (auto _ : state) {
    vertical_viewer_reset();
    for (int i = 1; i < c.pages; ++i) pc98::machine().key_push(kKeyRollUp);
    push_leave();
    vertical_viewer();
  }
  state.counters["pages"] = c.pages;
}
BENCHMARK(BM_ViewerLastPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

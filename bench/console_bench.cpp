// Writing one full text screen of Shift-JIS text through text_puts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/text_screen.h"
#include "platform/machine.h"

namespace {

// 25 rows of 40 double-width characters (80 bytes each), kanji and kana.
std::vector<std::string> screen_rows() {
  const char* chars[] = {"\x8A\xBF", "\x82\xA0", "\x94\x6F", "\x8B\xE5", "\x81\x40", "\x8C\x8E"};
  std::vector<std::string> rows;
  for (int y = 0; y < 25; ++y) {
    std::string row;
    for (int i = 0; i < 40; ++i) row += chars[(i + y) % 6];
    rows.push_back(row);
  }
  return rows;
}

void BM_FullScreenShiftJis(benchmark::State& state) {
  pc98::reset_machine();
  text_init();
  const auto rows = screen_rows();
  for (auto _ : state) {
    for (int y = 0; y < 25; ++y) {
      text_locate(1, y + 1);
      text_puts(rows[static_cast<size_t>(y)].c_str());
    }
    benchmark::DoNotOptimize(pc98::machine().text.chars.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 25 * 80);
}
BENCHMARK(BM_FullScreenShiftJis);

}  // namespace

BENCHMARK_MAIN();

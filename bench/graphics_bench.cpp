// How long the open-book page frame takes to draw (clear, 23 lines, two paints).
#include <benchmark/benchmark.h>

#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "platform/machine.h"

namespace {

void BM_DrawPageFrame(benchmark::State& state) {
  pc98::reset_machine();
  graphics_init(1);
  for (auto _ : state) {
    draw_page_frame();
    benchmark::DoNotOptimize(pc98::machine().graphics.planes[0][200 * 80 + 20]);
  }
  graphics_term();
}
BENCHMARK(BM_DrawPageFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintWholeScreen(benchmark::State& state) {
  pc98::reset_machine();
  graphics_init(1);
  int colour = 1;
  for (auto _ : state) {
    lio_paint(320, 200, colour, 15);
    colour = colour % 14 + 1;
  }
  graphics_term();
}
BENCHMARK(BM_PaintWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

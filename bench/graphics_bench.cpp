// How long the drawings of the start take: the open-book page frame (clear,
// 23 lines, two paints), a paint of the whole screen, a tile paint, the
// poet picture and the whole title screen.
#include <benchmark/benchmark.h>

#include "graphics/builtin_pictures.h"
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "graphics/title_screen.h"
#include "platform/machine.h"

namespace {

void BM_DrawPageFrame(benchmark::State& state) {
  // Reset and init stay outside the loop, so their cost is not in the timing; each benchmark
  // starts from a fresh machine, whatever ran before it.
  pc98::reset_machine();
  graphics_init(1);
  for (auto _ : state) {
    draw_page_frame();
    // Byte 16020 is row 200, dots 160 to 167, at 80 bytes a row; handing it over keeps the
    // drawing's result observable.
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
    // Runs 1 to 14 and back to 1 (14 % 14 + 1), never 15, the last argument of the paint. Nothing
    // clears the screen between paints, so each needs a colour other than the one before.
    colour = colour % 14 + 1;
  }
  graphics_term();
}
BENCHMARK(BM_PaintWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_TilePaintWholeScreen(benchmark::State& state) {
  pc98::reset_machine();
  graphics_init(1);
  const uint8_t tile[] = {0xAA, 0x55, 0x0F, 0xF0, 0x55, 0xAA, 0xF0, 0x0F};
  for (auto _ : state) {
    // The clear is timed too; without it later paints would start on the tiles of the one before.
    lio_cls();
    lio_paint_tile(320, 200, sizeof tile, tile, 15);
    benchmark::DoNotOptimize(pc98::machine().graphics.planes[0][200 * 80 + 20]);
  }
  graphics_term();
}
BENCHMARK(BM_TilePaintWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawPoet(benchmark::State& state) {
  pc98::reset_machine();
  graphics_init(1);
  for (auto _ : state) {
    draw_poet(75, 225);
    // Row 250, dots 96 to 103.
    benchmark::DoNotOptimize(pc98::machine().graphics.planes[0][250 * 80 + 12]);
  }
  graphics_term();
}
BENCHMARK(BM_DrawPoet)->Unit(benchmark::kMicrosecond);

void BM_TitleScreen(benchmark::State& state) {
  pc98::reset_machine();
  graphics_init(1);
  for (auto _ : state) {
    title_screen();
    benchmark::DoNotOptimize(pc98::machine().graphics.planes[0][200 * 80 + 20]);
  }
  graphics_term();
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

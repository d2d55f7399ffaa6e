// One 640x400 frame: a text screen full of kanji over a drawn graphic screen.
#include <benchmark/benchmark.h>

#include "platform/machine.h"
#include "render/cell_text.h"
#include "render/compositor.h"

namespace {

void fill_screen(pc98::Machine& m) {
  for (int i = 0; i < 16; ++i) m.graphics.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 0x111);
  for (int y = 0; y < pc98::kGraphicHeight; ++y)
    for (int x = 0; x < pc98::kGraphicWidth; ++x) m.graphics.set_dot(x, y, (x / 40 + y / 25) & 15);
  // Kanji from JIS row 0x30 on, every colour, some reversed and underlined.
  for (int row = 0; row < pc98::kTextRowsMax; ++row) {
    for (int column = 0; column + 1 < pc98::kTextColumns; column += 2) {
      int n = row * 40 + column / 2;
      uint16_t j1 = static_cast<uint16_t>(0x30 + n / 94), j2 = static_cast<uint16_t>(0x21 + n % 94);
      size_t i = static_cast<size_t>(row * pc98::kTextColumns + column);
      m.text.chars[i] = static_cast<uint16_t>((j1 - 0x20) | j2 << 8);
      m.text.chars[i + 1] = static_cast<uint16_t>((j1 - 0x20) | (j2 | 0x80) << 8);
      uint16_t attr = static_cast<uint16_t>((n & 7) << 5 | pc98::kAttrShown);
      if (n % 5 == 0) attr |= pc98::kAttrReverse;
      if (n % 7 == 0) attr |= pc98::kAttrUnderline;
      m.text.attrs[i] = m.text.attrs[i + 1] = attr;
    }
  }
}

void BM_ComposeKanjiScreen(benchmark::State& state) {
  pc98::reset_machine();
  pc98::Machine& m = pc98::machine();
  fill_screen(m);
  render::Frame frame;
  for (auto _ : state) {
    render::compose(m, true, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeKanjiScreen);

void BM_TextDumpKanjiScreen(benchmark::State& state) {
  pc98::reset_machine();
  pc98::Machine& m = pc98::machine();
  fill_screen(m);
  for (auto _ : state) {
    std::string dump = render::text_dump(m);
    benchmark::DoNotOptimize(dump.data());
  }
}
BENCHMARK(BM_TextDumpKanjiScreen);

}  // namespace

BENCHMARK_MAIN();

// One 640x400 frame: a text screen full of kanji over a drawn graphic screen,
// and the same graphics under a mostly blank text screen, each beside a
// memcpy of one frame's bytes (the ratios are printed at the end).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <sstream>

#include <unistd.h>

#include "platform/machine.h"
#include "render/cell_text.h"
#include "render/compositor.h"

namespace {

void fill_graphics(pc98::Machine& m) {
  for (int i = 0; i < 16; ++i) m.graphics.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 0x111);
  for (int y = 0; y < pc98::kGraphicHeight; ++y)
    for (int x = 0; x < pc98::kGraphicWidth; ++x) m.graphics.set_dot(x, y, (x / 40 + y / 25) & 15);
}

void fill_screen(pc98::Machine& m) {
  fill_graphics(m);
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

// The usual screen: blanks as DOS leaves them, a title on the top row and a
// reversed key line at the bottom.
void fill_mostly_blank(pc98::Machine& m) {
  fill_graphics(m);
  const char title[] = "VELDOR  haiku collection  1987-04";
  for (size_t k = 0; title[k]; ++k) m.text.chars[k] = static_cast<uint8_t>(title[k]);
  for (int column = 0; column < pc98::kTextColumns; ++column) {
    size_t i = static_cast<size_t>(24 * pc98::kTextColumns + column);
    m.text.chars[i] = static_cast<uint16_t>('A' + column % 26);
    m.text.attrs[i] = 0xE1 | pc98::kAttrReverse;
  }
}

void compose_loop(benchmark::State& state, void (*fill)(pc98::Machine&)) {
  pc98::reset_machine();
  pc98::Machine& m = pc98::machine();
  fill(m);
  render::Frame frame;
  for (auto _ : state) {
    render::compose(m, true, frame);
    benchmark::DoNotOptimize(frame.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The peer: copying one frame's bytes.
void BM_MemcpyFrame(benchmark::State& state) {
  render::Frame from, to;
  for (size_t i = 0; i < from.pixels.size(); ++i) from.pixels[i] = static_cast<uint32_t>(i);
  const size_t bytes = from.pixels.size() * sizeof(uint32_t);
  for (auto _ : state) {
    std::memcpy(to.pixels.data(), from.pixels.data(), bytes);
    benchmark::DoNotOptimize(to.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeKanjiScreen(benchmark::State& state) { compose_loop(state, fill_screen); }
BENCHMARK(BM_ComposeKanjiScreen)->Unit(benchmark::kMicrosecond);

void BM_ComposeMostlyBlankScreen(benchmark::State& state) { compose_loop(state, fill_mostly_blank); }
BENCHMARK(BM_ComposeMostlyBlankScreen)->Unit(benchmark::kMicrosecond);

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

// Console output as usual, then each compose time over the memcpy time of
// the same run (the medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || (r.repetitions > 1 && r.aggregate_name != "median")) continue;
      const std::string name = r.run_name.function_name;
      if (name == "BM_MemcpyFrame") memcpy_us_ = r.GetAdjustedRealTime();
      else if (name.rfind("BM_Compose", 0) == 0 && memcpy_us_ > 0)
        summary_ << name << ": " << r.GetAdjustedRealTime() / memcpy_us_ << "x memcpy of one frame\n";
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    GetOutputStream() << summary_.str();
  }

 private:
  double memcpy_us_ = 0;
  std::ostringstream summary_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

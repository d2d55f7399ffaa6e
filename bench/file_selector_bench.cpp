// The file selector over directories of 300 and 2000 files: one listing
// (scan and drawing), and walking through it line by line and page by page.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/text_screen.h"
#include "frontend/headless/headless_frontend.h"
#include "frontend/key_script.h"
#include "graphics/lio.h"
#include "graphics/title_screen.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "shell/file_selector.h"
#include "shell/program_main.h"

namespace {

namespace fs = std::filesystem;

struct Directory {
  fs::path path;
  explicit Directory(int files) {
    std::string tmpl = (fs::temp_directory_path() / "vbXXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
    for (int i = 0; i < files; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "k%04d.txt", i);
      std::ofstream(path / name) << "x";
    }
  }
  ~Directory() { fs::remove_all(path); }
};

const Directory& directory(int files) {
  static const Directory small(300);
  static const Directory large(2000);
  return files == 300 ? small : large;
}

// One listing with the given keys; it ends when the keys are used up.
void run_listing(const std::string& keys) {
  frontend::KeyScript script;
  frontend::parse_key_script(keys, script, nullptr);
  frontend::HeadlessFrontEnd fe(std::move(script));
  pc98::machine().set_frontend(&fe);
  try {
    file_selector();
  } catch (const pc98::PowerOff&) {
  }
  pc98::machine().set_frontend(nullptr);
}

// The DOS path of the directory on C:.
std::string dos_directory(int files) {
  std::string dir = "C:" + directory(files).path.string();
  for (auto& c : dir) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return dir;
}

void set_up(int files) {
  pc98::reset_machine();
  program_reset();
  dos::drives_init(directory(files).path.string());
  pc98::machine().use_virtual_clock({});
  text_init();
  graphics_init(1);
  title_screen();
}

void BM_Listing(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  set_up(files);
  const std::string start = dos_directory(files);
  for (auto _ : state) {
    current_dir = start;
    run_listing("");
  }
  // The last line of the first page is the 17th file.
  if (pc98::machine().text.chars[21 * 80 + 45] != 'K') state.SkipWithError("nothing listed");
}
BENCHMARK(BM_Listing)->ArgName("files")->Arg(300)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ListingAndKeys(benchmark::State& state) {
  const int files = static_cast<int>(state.range(1));
  set_up(files);
  const std::string start = dos_directory(files);
  std::string keys;
  const char* key = state.range(0) == 0 ? "{down}" : "u";
  for (int i = 0; i < 300; ++i) keys += key;
  for (auto _ : state) {
    current_dir = start;
    run_listing(keys);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 300);
}
BENCHMARK(BM_ListingAndKeys)
    ->ArgNames({"paging", "files"})
    ->ArgsProduct({{0, 1}, {300, 2000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

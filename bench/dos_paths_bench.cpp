// Resolving DOS names in a directory the program keeps changing, as the
// gathering of collections does: after each change a name that does not
// exist yet needs a new listing to rule out another spelling or an alias.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"

namespace {

// Month collections and extraction files, a tenth of the names long ones
// known by an alias.
struct MonthDirectory {
  std::string dir;
  explicit MonthDirectory(int entries) {
    char tmpl[] = "/tmp/veldor-paths-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    for (int i = 0; i < entries; ++i) {
      char name[64];
      if (i % 10 == 9)
        std::snprintf(name, sizeof name, "long name of batch %d.txt", i);
      else
        std::snprintf(name, sizeof name, "%02d年%02d月.%s", 91 + i / 24, i / 2 % 12 + 1, i % 2 ? "HIK" : "$$$");
      const int fd = ::open((dir + "/" + name).c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd < 0) std::abort();
      ::close(fd);
    }
  }
  ~MonthDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One entry comes or goes, then a new name is looked up.
void BM_NewNameAfterAChange(benchmark::State& state) {
  const MonthDirectory months(static_cast<int>(state.range(0)));
  dos::drives_init(months.dir);
  const std::string changing = months.dir + "/CHANGING.@@@";
  bool there = false;
  for (auto _ : state) {
    if (there ? ::unlink(changing.c_str()) != 0 : ::close(::open(changing.c_str(), O_CREAT | O_WRONLY, 0644)) != 0)
      state.SkipWithError("cannot change the directory");
    there = !there;
    dos::directory_changed(changing);
    benchmark::DoNotOptimize(dos::host_path("NEW.###", true));
  }
}
BENCHMARK(BM_NewNameAfterAChange)->Arg(220)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The listing alone: the program is told of a change that moved nothing.
void BM_ListingAgain(benchmark::State& state) {
  const MonthDirectory months(static_cast<int>(state.range(0)));
  dos::drives_init(months.dir);
  for (auto _ : state) {
    dos::directory_changed(months.dir + "/NEW.###");
    benchmark::DoNotOptimize(dos::host_path("NEW.###", true));
  }
}
BENCHMARK(BM_ListingAgain)->Arg(220)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Two real VELDOR processes in one folder, the second started at a random
// moment of the first's work, for each pair of actions that change the same
// files; then a third start, as the next run would. Counts what was lost,
// doubled, replaced or left behind: with the folder's lock, every haiku is
// where the actions that were done put it, and the one told to wait
// changed nothing.
//   second_veldor_stress [pairs per case (100)] [log megabytes (2)]
// VELDOR_STRESS_CASE=N runs case N (1-3) alone.
// VELDOR_BENCH_DIR names the directory to work in (default: /dev/shm when
// there is one, else /tmp).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_files.h"
#include "bench_log.h"
#include "platform/dos/codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMonths = 12;
// The log is listed first, after "." and "..", then the collections 91年01月
// ... 91年12月: extraction files the other VELDOR makes meanwhile never
// move it.
const std::string kLog = "0LOG.TXT";

std::string downs(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "{down}";
  return keys;
}

// The whole-log extraction of the log menu, ending on its count.
const std::string kExtract = downs(2) + "{enter}{down}{down}{enter}{enter}";
// Deleting the first listed line of collection `k` (0 for 91年01月).
std::string delete_first_line(int k) { return downs(3 + k) + "{enter}{down}{down}{down}{enter}{space}{enter}{enter}"; }

std::string month_name(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "91年%02d月", k + 1);
  return name;
}

std::string host_name(int k) { return month_name(k) + ".HIK"; }

// Starts `veldor --headless` in `dir` with the keys; its screen goes to
// `dump`.
pid_t start_veldor(const fs::path& dir, const std::string& keys, const fs::path& dump) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.c_str()) != 0) _exit(127);
  execl(VELDOR_BINARY, VELDOR_BINARY, "--headless", "--keys", keys.c_str(), "--dump-text", dump.c_str(),
        static_cast<char*>(nullptr));
  _exit(127);
}

void wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
}

struct Action {
  std::string keys;
  // Whether the screen it ended on says the action was done.
  std::function<bool(const std::string& dump)> done;
};

bool says(const std::string& dump, const char* utf8) { return dump.find(utf8) != std::string::npos; }

const Action kExtraction{kExtract, [](const std::string& d) { return says(d, "個の俳句らしきものを"); }};
Action deletion(int k) {
  return {delete_first_line(k), [](const std::string& d) {
            return says(d, "ファイル選択") && !says(d, "別の VELDOR") && !says(d, "削除はしていません");
          }};
}

struct Counts {
  int pairs = 0, both_done = 0, told = 0;
  size_t lost = 0, doubled = 0, replaced = 0, left = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 100;
  const size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 2;
  const std::string base = std::getenv("VELDOR_BENCH_DIR") ? std::getenv("VELDOR_BENCH_DIR")
                           : fs::is_directory("/dev/shm") ? "/dev/shm"
                                                          : "/tmp";
  std::string tmpl = base + "/PAIRXXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl, initial = root / "INITIAL", trial = root / "TRIAL";
  fs::create_directories(initial);

  // The log's months are the collections' twelve, each collection with a
  // header, a haiku of its own and enough lines that rewriting it takes a
  // while.
  const size_t block_bytes = bench_log_block(0, 91, 1).size();
  const int blocks = static_cast<int>(((megabytes << 20) + block_bytes - 1) / block_bytes);
  {
    std::ofstream out(initial / kLog, std::ios::binary);
    for (int n = 0; n < blocks; ++n) out << bench_log_block(n, 91, n % kMonths + 1);
  }
  std::string filler;
  for (int i = 0; i < 4000; ++i) filler += "filler line " + std::to_string(i) + "\r\n";
  for (int k = 0; k < kMonths; ++k) {
    const std::string header = dos::utf8_to_cp932_lossy("【" + month_name(k) + "投句一覧】\r\n\r\n");
    write_file(initial / host_name(k), header + "own haiku " + std::to_string(k) + "\r\n" + filler);
  }

  // One extraction alone: what each collection gains, and how long it takes.
  fs::copy(initial, trial, fs::copy_options::recursive);
  const auto start = std::chrono::steady_clock::now();
  wait_for(start_veldor(trial, kExtract, root / "DUMP.TXT"));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::map<std::string, std::string> before, gain;
  for (int k = 0; k < kMonths; ++k) {
    before[host_name(k)] = read_file(initial / host_name(k));
    const std::string after = read_file(trial / host_name(k));
    gain[host_name(k)] = after.substr(std::min(after.size(), before[host_name(k)].size()));
  }
  if (!kExtraction.done(read_file(root / "DUMP.TXT"))) {
    std::fprintf(stderr, "a single extraction did not finish\n");
    return 1;
  }

  // What each collection should hold after the actions that were done.
  using Expect = std::function<std::string(int k, bool first_done, bool second_done)>;
  const std::string own_line = "own haiku ";
  auto without_own = [&](const std::string& bytes, int k) {
    std::string s = bytes;
    const std::string line = own_line + std::to_string(k) + "\r\n";
    const size_t at = s.find(line);
    if (at != std::string::npos) s.erase(at, line.size());
    return s;
  };
  struct Case {
    const char* what;
    Action first, second;
    Expect expect;
  };
  const Case cases[] = {
      {"both extract and gather the whole log", kExtraction, kExtraction,
       [&](int k, bool a, bool b) {
         std::string s = before[host_name(k)];
         for (int i = 0; i < a + b; ++i) s += gain[host_name(k)];
         return s;
       }},
      {"one gathers while the other deletes in the same month", kExtraction, deletion(0),
       [&](int k, bool a, bool b) {
         std::string s = before[host_name(k)];
         if (k == 0 && b) s = without_own(s, 0);
         return a ? s + gain[host_name(k)] : s;
       }},
      {"one deletes in January, the other in February", deletion(0), deletion(1),
       [&](int k, bool a, bool b) {
         const std::string& s = before[host_name(k)];
         return (k == 0 && a) || (k == 1 && b) ? without_own(s, k) : s;
       }},
  };

  std::mt19937 random(2024);
  std::uniform_real_distribution<double> offset(0.0, seconds * 1.2);
  bool all_well = true;
  std::printf("single extraction %.2f s; the second starts 0 to %.2f s after the first\n", seconds, seconds * 1.2);
  const char* only = std::getenv("VELDOR_STRESS_CASE");  // run the one case with this number (1-3)
  for (const Case& c : cases) {
    if (only && std::atoi(only) != &c - cases + 1) continue;
    Counts n;
    for (int t = 0; t < pairs; ++t) {
      fs::remove_all(trial);
      fs::copy(initial, trial, fs::copy_options::recursive);
      for (const char* dump : {"FIRST.TXT", "SECOND.TXT", "THIRD.TXT"}) fs::remove(root / dump);
      const pid_t first = start_veldor(trial, c.first.keys, root / "FIRST.TXT");
      std::this_thread::sleep_for(std::chrono::duration<double>(offset(random)));
      const pid_t second = start_veldor(trial, c.second.keys, root / "SECOND.TXT");
      wait_for(first);
      wait_for(second);
      if (!fs::exists(root / "FIRST.TXT") || !fs::exists(root / "SECOND.TXT")) {
        std::fprintf(stderr, "%s, pair %d: a run ended without its screen\n", c.what, t);
        all_well = false;
        continue;
      }
      const std::string first_screen = read_file(root / "FIRST.TXT"), second_screen = read_file(root / "SECOND.TXT");
      const bool a = c.first.done(first_screen), b = c.second.done(second_screen);
      n.told += says(second_screen, "別の VELDOR");
      // A run neither done nor told: what it ended on, for whoever looks.
      for (const std::string* screen : {&first_screen, &second_screen})
        if (!c.first.done(*screen) && !c.second.done(*screen) && !says(*screen, "別の VELDOR") &&
            !says(*screen, "削除はしていません"))
          std::fprintf(stderr, "%s, pair %d: a run ended on\n%s\n", c.what, t, screen->substr(0, 81 * 25).c_str());
      n.both_done += a && b;
      ++n.pairs;
      // The next start, which finishes or tidies what either left.
      wait_for(start_veldor(trial, "", root / "THIRD.TXT"));
      for (int k = 0; k < kMonths; ++k) {
        const std::string now = read_file(trial / host_name(k));
        const std::string want = c.expect(k, a, b);
        if (now == want) continue;
        std::fprintf(stderr, "%s, pair %d: %s holds %zu lines, not %zu (first %s, second %s)\n", c.what, t,
                     host_name(k).c_str(), lines_of(now).size(), lines_of(want).size(), a ? "done" : "not done",
                     b ? "done" : "not done");
        std::fprintf(stderr, "the first ended on:\n%s\nthe second on:\n%s\n",
                     read_file(root / "FIRST.TXT").substr(0, 81 * 25).c_str(), second_screen.substr(0, 81 * 25).c_str());
        if (lines_of(now).empty() || lines_of(now)[0] != lines_of(want)[0]) {
          ++n.replaced;
          continue;
        }
        const size_t have = lines_of(now).size(), should = lines_of(want).size();
        if (have < should) n.lost += should - have;
        else if (have > should) n.doubled += have - should;
        else ++n.replaced;  // as many lines, other ones
      }
      for (const auto& e : fs::directory_iterator(trial)) {
        const std::string name = e.path().filename().string();
        const std::string ext = e.path().extension().string();
        n.left += name.starts_with(".veldor-") || ext == ".$$$" || ext == ".KEP";
      }
    }
    std::printf("%s: %d pairs, %d with both done, %d times the second told to wait:\n"
                "  %zu haiku lost, %zu doubled, %zu collections replaced, %zu files left after the next start\n",
                c.what, n.pairs, n.both_done, n.told, n.lost, n.doubled, n.replaced, n.left);
    all_well = all_well && n.lost + n.doubled + n.replaced + n.left == 0;
  }
  fs::remove_all(root);
  return all_well ? 0 : 1;
}

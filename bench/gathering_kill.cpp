// Kills a whole-log extraction with gathering at random instants, then runs
// as the next run would: the extraction again when the kill came before the
// scan was done (it left nothing), else the gathering alone; and counts the
// haiku lost, doubled and torn, and the files left behind.
//   gathering_kill [trials (200)] [log megabytes (20)]
// The log's months run over 106 collections that exist before the run.
// VELDOR_BENCH_DIR names the directory to work in (default: /dev/shm when
// there is one, else /tmp).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_files.h"
#include "bench_log.h"
#include "logs/collection_files.h"
#include "logs/haiku_extraction.h"
#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "shell/program_main.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMonths = 106;
const std::string kLogName = "BIG.LOG";

// Runs `work` in a child process over `dir`; returns the child's pid.
template <class F>
pid_t spawn(const fs::path& dir, F work) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.string());
  work();
  _exit(0);
}

void wait_for(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
}

void extraction_run() {
  auto full = dos::dos_full_path(kLogName);
  chosen_path = full ? *full : kLogName;
  append_log_haiku(chosen_path);
  gather_extractions();
}

// The files of a directory that the run works on: collections, extraction
// files, files kept aside and the program's own.
std::map<std::string, std::string> collection_state(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != kLogName) files[e.path().filename().string()] = read_file(e.path());
  return files;
}

// The scan was done before the kill: its lines are published (or bound to
// be, in the journal), or the gathering has begun.
bool scan_was_done(const std::map<std::string, std::string>& now,
                   const std::map<std::string, std::string>& before) {
  for (const auto& [name, bytes] : now) {
    const auto it = before.find(name);
    if (name == ".veldor-journal" || fs::path(name).extension() == ".$$$" ||
        (it != before.end() && it->second != bytes))
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 200;
  const size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 20;
  std::string base = std::getenv("VELDOR_BENCH_DIR") ? std::getenv("VELDOR_BENCH_DIR")
                     : fs::is_directory("/dev/shm")  ? "/dev/shm"
                                                     : "/tmp";
  std::string tmpl = base + "/KILLXXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path root = tmpl;
  const fs::path initial = root / "INITIAL", trial = root / "TRIAL";
  fs::create_directories(initial);

  // The log, and the collections its months already have.
  // Every block has the same length, so the log's blocks are known before
  // it is written.
  const size_t block_bytes = bench_log_block(0, 91, 1).size();
  const size_t blocks = ((megabytes << 20) + block_bytes - 1) / block_bytes;
  const int per_month = static_cast<int>(blocks / kMonths + 1);
  write_bench_log((initial / kLogName).string(), megabytes << 20, per_month);
  for (int i = 0; i < kMonths; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%02d年%02d月", 91 + i / 12, i % 12 + 1);
    const std::string month = dos::utf8_to_cp932_lossy(name);
    const std::string header = dos::utf8_to_cp932_lossy("【") + month +
                               dos::utf8_to_cp932_lossy("投句一覧】\r\n\r\n");
    write_file(initial / dos::cp932_to_utf8(month + ".HIK").value(), header + "existing haiku\r\n");
  }
  const auto before = collection_state(initial);

  // An uninterrupted run: what each collection gains, and how long it takes.
  fs::copy(initial, trial, fs::copy_options::recursive);
  const auto start = std::chrono::steady_clock::now();
  wait_for(spawn(trial, extraction_run));
  const double run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::map<std::string, std::vector<std::string>> gained;
  size_t haiku_per_run = 0;
  for (const auto& [name, bytes] : collection_state(trial)) {
    const auto it = before.find(name);
    if (it == before.end() || bytes.compare(0, it->second.size(), it->second) != 0) {
      std::fprintf(stderr, "uninterrupted run left %s unexpected\n", name.c_str());
      return 1;
    }
    gained[name] = lines_of(bytes.substr(it->second.size()));
    haiku_per_run += gained[name].size();
  }

  std::mt19937 random(12345);
  std::uniform_real_distribution<double> instant(0.0, run_seconds * 1.05);
  int in_gathering = 0, finished = 0, scans_again = 0;
  size_t lost = 0, doubled = 0, torn = 0, left = 0;
  for (int t = 0; t < trials; ++t) {
    fs::remove_all(trial);
    fs::copy(initial, trial, fs::copy_options::recursive);
    const pid_t child = spawn(trial, extraction_run);
    std::this_thread::sleep_for(std::chrono::duration<double>(instant(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) ++finished;
    const bool done = scan_was_done(collection_state(trial), before);
    in_gathering += done && WIFSIGNALED(status);
    // The next run: the extraction again, or the gathering it had begun.
    if (!done) ++scans_again;
    wait_for(spawn(trial, done ? [] { gather_extractions(); } : extraction_run));

    // Each collection: what it held, then its gain, each haiku once.
    for (const auto& [name, bytes] : collection_state(trial)) {
      const auto it = before.find(name);
      if (it == before.end()) {
        ++left;  // an extraction, kept or own file left behind
        std::fprintf(stderr, "trial %d: %s left behind\n", t, name.c_str());
        continue;
      }
      if (bytes.compare(0, it->second.size(), it->second) != 0) {
        ++torn;  // a collection no longer what it held
        std::fprintf(stderr, "trial %d: %s cut\n", t, name.c_str());
        continue;
      }
      const std::vector<std::string> now = lines_of(bytes.substr(it->second.size()));
      const std::vector<std::string>& full = gained[name];
      size_t k = 0;
      while (k < now.size() && k < full.size() && now[k] == full[k]) ++k;
      if (k == full.size() && k == now.size()) continue;
      if (k == full.size()) {
        doubled += now.size() - k;
      } else if (k < now.size()) {
        torn += now.size() - k;  // a line out of place or cut
        std::fprintf(stderr, "trial %d: %s, line %zu of %zu out of place\n", t, name.c_str(), k, now.size());
      } else {
        lost += full.size() - k;
      }
    }
  }
  fs::remove_all(root);

  std::printf("log %zu MB, %d collections, %zu haiku per run, uninterrupted run %.2f s\n", megabytes,
              kMonths, haiku_per_run, run_seconds);
  std::printf("%d kills at random instants: %d after the scan was done, %d in the scan, %d too late\n", trials,
              in_gathering, trials - in_gathering - finished, finished);
  std::printf("after the next run (%d of them the extraction again): %zu haiku lost, %zu doubled, %zu torn,\n"
              "%zu files left behind\n",
              scans_again, lost, doubled, torn, left);
  return lost + doubled + torn + left == 0 ? 0 : 1;
}

// The folder a bench works in, with a fresh machine whose current DOS
// directory it is: VELDOR_BENCH_DIR when set (kept, so that other tools can
// run over the same files), otherwise a new temporary folder, removed at
// the end, in VELDOR_BENCH_TMP when set (a tmpfs, say) or in /tmp.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "shell/program_main.h"

struct BenchFolder {
  std::string dir;
  bool keep = false;

  // `prefix`: the temporary folder's path in /tmp without its six X.
  explicit BenchFolder(const std::string& prefix) {
    if (const char* d = std::getenv("VELDOR_BENCH_DIR")) {
      dir = d;
      keep = true;
      std::error_code ec;
      std::filesystem::create_directories(dir, ec);
    } else {
      std::string tmpl = prefix + "XXXXXX";
      if (const char* parent = std::getenv("VELDOR_BENCH_TMP"))
        tmpl = std::string(parent) + tmpl.substr(tmpl.rfind('/'));
      if (!mkdtemp(tmpl.data())) std::abort();
      dir = tmpl;
    }
    pc98::reset_machine();
    program_reset();
    dos::drives_init(dir);
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!keep) std::filesystem::remove_all(dir, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
};

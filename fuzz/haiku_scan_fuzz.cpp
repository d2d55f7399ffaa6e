// The whole-log haiku scan and the gathering into collections over arbitrary
// log bytes: every file name made from a log stays in its directory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "logs/collection_files.h"
#include "logs/haiku_extraction.h"
#include "platform/dos/drives.h"
#include "platform/machine.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(scratch_dir()) / "RUN";
  fs::remove_all(dir);
  fs::create_directories(dir);
  write_input(dir / "FUZZ.LOG", data, size);
  pc98::reset_machine();
  dos::drives_init(dir.string());
  if (append_log_haiku("FUZZ.LOG").written > 0) gather_extractions();
  // Nothing was made outside the directory, and every name is plain.
  for (const auto& entry : fs::directory_iterator(scratch_dir()))
    if (entry.path() != dir) std::abort();
  for (const auto& entry : fs::directory_iterator(dir))
    if (!entry.is_regular_file()) std::abort();
  return 0;
}

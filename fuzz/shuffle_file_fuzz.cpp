// The shuffled file over arbitrary collection bytes, at the offset the first
// byte gives the clock: one numbered line for every haiku line, each no
// longer than its number, its 54-byte haiku and its 10-byte pen name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "collection_pieces.h"
#include "platform/dos/drives.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "scratch_dir.h"
#include "shell/program_main.h"
#include "tools/shuffle_file.h"

namespace {

bool is_haiku(const std::string& piece) {
  return piece[0] != '\n' && piece.compare(0, 2, "\x81\x79") != 0 &&
         piece.find("GAZOU=") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  if (size == 0) return 0;
  const fs::path dir = fs::path(scratch_dir()) / "RUN";
  fs::remove_all(dir);
  fs::create_directories(dir);
  write_input(dir / "FUZZ.HIK", data + 1, size - 1);
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.string());
  auto& m = pc98::machine();
  m.use_virtual_clock({1991, 5, 12, 21, 0, data[0] % 60, 0});
  chosen_path = "FUZZ.HIK";

  size_t haiku = 0;
  for (const std::string& piece : collection_pieces(data + 1, size - 1)) haiku += is_haiku(piece);
  m.key_push(kKeyReturn);  // numbers and pen names
  m.key_push(kKeyReturn);  // the end message
  try {
    shuffle_write("FUZZ");
  } catch (const pc98::PowerOff&) {
    std::abort();  // nothing else may wait for a key
  }
  if (haiku == 0) {
    if (fs::exists(dir / "FUZZ.MAL")) std::abort();
    return 0;
  }
  std::ifstream in(dir / "FUZZ.MAL", std::ios::binary);
  std::string line;
  size_t number = 0;
  while (std::getline(in, line)) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "(%3zu) ", ++number);
    if (line.compare(0, std::strlen(prefix), prefix) != 0) std::abort();
    if (line.empty() || line.back() != '\r' || line.size() > std::strlen(prefix) + 54 + 10 + 1) std::abort();
  }
  if (number != haiku || fs::exists(dir / "FUZZ.MA#")) std::abort();
  return 0;
}

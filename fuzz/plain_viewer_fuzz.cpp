// The plain viewer over arbitrary bytes: either a log, left to the log menu,
// or a screen of lines waiting for keys.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "reading/plain_viewer.h"
#include "run_state/run_paths.h"
#include "scratch_dir.h"
#include "shell/program_main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(std::filesystem::path(scratch_dir()) / "FUZZ.LOG", data, size);
  pc98::reset_machine();
  program_reset();
  dos::drives_init(scratch_dir());
  dos::File file;
  if (!file.open("FUZZ.LOG", "r")) return 0;
  chosen_path = "C:\\FUZZ.LOG";
  try {
    plain_viewer(file);
  } catch (const pc98::PowerOff&) {
    // The viewer waits for keys that no one types.
  }
  return 0;
}

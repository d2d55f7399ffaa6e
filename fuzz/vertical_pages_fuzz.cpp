// Vertical pages of arbitrary collection bytes: every page is a grid of 21
// rows of 73 bytes, the columns stay in their places, the pages move on
// through the file, and the export writes 23 lines a page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "page_grid_check.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "scratch_dir.h"
#include "shell/program_main.h"
#include "vertical/collection_page.h"
#include "vertical/vertical_export.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = scratch_dir();
  write_input(dir / "FUZZ.HIK", data, size);
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.string());

  dos::File file;
  if (!file.open("FUZZ.HIK", "r")) return 0;
  int pages = 0;
  int64_t last = -1;
  bool last_blank = false;
  for_each_collection_page(file, [&](int64_t start) {
    ++pages;
    if (start <= last && pages > 1) std::abort();  // every page begins further on
    last = start;
    last_blank = grid_is_blank();
    check_page_grid();
  });
  file.close();
  // Each page uses at least one byte of the file; an empty one has its one page.
  if (pages < 1 || static_cast<size_t>(pages) > std::max<size_t>(size, 1)) std::abort();
  // No blank page after the last with text.
  if (pages > 1 && last_blank) std::abort();

  chosen_path = "FUZZ.HIK";
  pc98::machine().key_push(kKeyReturn);
  export_vertical_text("FUZZ");
  std::error_code ec;
  const auto bytes = fs::file_size(dir / "FUZZ.TTE", ec);
  if (ec || bytes != static_cast<uintmax_t>(pages) * 23 * 75) std::abort();
  return 0;
}

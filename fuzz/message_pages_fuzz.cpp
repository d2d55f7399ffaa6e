// The pages of the messages of arbitrary log bytes: every page is a grid of
// 21 rows of 73 bytes, and paging through a message moves on through the
// file until the message ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "logs/log_parser.h"
#include "page_grid_check.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "run_state/position_table.h"
#include "scratch_dir.h"
#include "vertical/message_page.h"
#include "vertical/page_grid.h"

namespace {

// Pages through the message from the file's position; every page but the
// last uses at least one byte.
void page_through(dos::File& file, size_t size) {
  page_more = true;
  for (size_t pages = 0; page_more; ++pages) {
    if (pages > size + 1) std::abort();
    const int64_t start = file.tell();
    build_message_page(file);
    check_page_grid();
    if (page_more && file.tell() <= start) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = scratch_dir();
  write_input(dir / "FUZZ.TXT", data, size);
  pc98::reset_machine();
  log_parser_reset();
  position_table_reset();
  page_grid_reset();
  message_page_reset();
  dos::drives_init(dir.string());

  dos::File file;
  if (!file.open("FUZZ.TXT", "r")) return 0;
  // The file read as one message from its start, then each message the
  // parser finds.
  page_through(file, size);
  file.rewind();
  log_parse_messages(file);
  for (int n = 1; n <= message_count; ++n) {
    file.seek(position_table[static_cast<size_t>(n)], SEEK_SET);
    page_through(file, size);
  }
  log_release();
  return 0;
}

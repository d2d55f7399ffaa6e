// The log parser over arbitrary bytes: every record field within its size,
// every date either a month name or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "logs/haiku_entry.h"
#include "logs/log_parser.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "run_state/position_table.h"
#include "scratch_dir.h"

// One process runs many inputs, so what an earlier log left in the parser and the position table
// is cleared before this one is parsed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  write_input(std::filesystem::path(scratch_dir()) / "FUZZ.LOG", data, size);
  pc98::reset_machine();
  dos::drives_init(scratch_dir());
  log_parser_reset();
  position_table_reset();
  dos::File file;
  if (!file.open("FUZZ.LOG", "r")) return 0;
  log_parse_messages(file);
  // Records run from 0 to message_count inclusive, so 3 messages need 4 entries; this is checked
  // before the loop reads them.
  if (message_table.size() < static_cast<size_t>(message_count) + 1) std::abort();
  for (int i = 0; i <= message_count; ++i) {
    const LogMessage m = message_record(i);
    if (std::strlen(m.title) > 46 || std::strlen(m.sender) > 8 || std::strlen(m.date) > 8 ||
        std::strlen(m.number) > 8 || std::strlen(m.tag) > 8)
      std::abort();
    // An empty result means the date gave no month; any other must be exactly 8 bytes long.
    std::string month = month_name(m.date);
    if (!month.empty() && month.size() != 8) std::abort();
  }
  log_release();
  return 0;
}

// The log parser and the plain viewer's scan over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "logs/haiku_entry.h"
#include "logs/log_parser.h"
#include "logs/plain_viewer.h"
#include "platform/dos/drives.h"
#include "platform/dos/file.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "shell/program_main.h"

namespace {

std::string& work_dir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/LOGFZXXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    dos::drives_init(made);
    return std::string(made);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string host = work_dir() + "/FUZZ.LOG";
  {
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  pc98::reset_machine();
  program_reset();
  dos::File file;
  if (!file.open("FUZZ.LOG", "r")) return 0;
  log_parse(file);
  if (message_table.size() < static_cast<size_t>(message_count) + 1) std::abort();
  for (int i = 0; i <= message_count; ++i) {
    const LogMessage& m = message_table[static_cast<size_t>(i)];
    if (std::strlen(m.title) > 46 || std::strlen(m.sender) > 8 || std::strlen(m.date) > 8 ||
        std::strlen(m.number) > 8 || std::strlen(m.tag) > 8)
      std::abort();
    std::string month = month_name(m.date);
    if (!month.empty() && month.size() != 8) std::abort();
  }
  // The plain viewer: either a log (2) or a screen waiting for keys.
  file.rewind();
  chosen_path = "C:\\FUZZ.LOG";
  try {
    plain_viewer(file);
  } catch (const pc98::PowerOff&) {
  }
  log_release();
  return 0;
}

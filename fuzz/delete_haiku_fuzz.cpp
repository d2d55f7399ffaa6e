// The deletion of marked haiku over arbitrary collection bytes: every other
// listed line is marked and the deletion confirmed; the collection must
// then hold every other line exactly as it was, and no work file remains.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "collection_pieces.h"
#include "platform/dos/drives.h"
#include "platform/key_codes.h"
#include "platform/machine.h"
#include "run_state/run_paths.h"
#include "scratch_dir.h"
#include "shell/program_main.h"
#include "tools/delete_haiku.h"

namespace {

constexpr size_t kMostMarked = 300;

std::string read_all(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool is_listed(const std::string& piece) {
  return piece[0] != '\n' && piece.compare(0, 2, "\x81\x79") != 0;  // not empty, not 【
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(scratch_dir()) / "RUN";
  fs::remove_all(dir);
  fs::create_directories(dir);
  write_input(dir / "FUZZ.HIK", data, size);
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.string());
  chosen_path = "FUZZ.HIK";

  std::string expected;
  size_t listed = 0;
  for (const std::string& piece : collection_pieces(data, size)) {
    if (is_listed(piece) && listed++ % 2 == 0 && listed <= kMostMarked) continue;
    expected += piece;
  }
  auto& m = pc98::machine();
  for (size_t i = 0; i < listed && i < kMostMarked; ++i) {
    if (i % 2 == 0) m.key_push(kKeySpace);
    m.key_push(kKeyDown);
  }
  m.key_push(kKeyReturn);  // ask
  m.key_push(kKeyReturn);  // " は　い "
  // Bytes after an end-of-file mark are never rewritten away: the file
  // stays as it is, and the message waits for a key.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t mark = bytes.find('\x1A');
  const bool hides = mark != std::string_view::npos &&
                     bytes.find_first_not_of('\x1A', mark) != std::string_view::npos;
  if (hides) m.key_push(kKeySpace);
  try {
    delete_haiku_screen();
  } catch (const pc98::PowerOff&) {
    std::abort();  // nothing may wait for a key
  }
  const std::string after = read_all(dir / "FUZZ.HIK");
  if (listed == 0 || hides) {
    if (after != bytes) std::abort();
  } else if (after != with_crlf(expected)) {
    std::abort();
  }
  if (fs::exists(dir / "TMP.$$$")) std::abort();
  return 0;
}

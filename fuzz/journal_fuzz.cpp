// A folder's journal is a file anyone who can write the folder can write:
// recovering from arbitrary bytes renames and removes nothing outside the
// folder, and nothing of it that is not where the journal says; nothing
// lands in the current folder either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/journal.h"
#include "platform/machine.h"
#include "scratch_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(scratch_dir()) / "J";
  // The current DOS directory is another folder than the journal's.
  const fs::path dir = root / "FOLDER", outside = root / "OUTSIDE", current = root / "CURRENT";
  fs::remove_all(root);
  fs::create_directories(dir);
  fs::create_directories(outside);
  fs::create_directories(current);
  std::ofstream(outside / "KEEP.HIK") << "outside\r\n";
  std::ofstream(dir / "COLL.HIK") << "inside\r\n";
  std::ofstream(dir / ".veldor-made-00000000-1-1") << "own\r\n";
  fs::create_symlink(outside / "KEEP.HIK", dir / "LINK.HIK");
  write_input(dir / ".veldor-journal", data, size);
  pc98::reset_machine();
  dos::drives_init(current.string());
  std::vector<std::string> kept;
  dos::recover_journal(dir.string(), kept);
  // Only entries of the folder may have gone; the file outside stays, and
  // so does the link's target, whatever took the link's name.
  if (!fs::exists(outside / "KEEP.HIK") || fs::is_symlink(outside / "KEEP.HIK")) std::abort();
  for (const auto& e : fs::directory_iterator(root))
    if (e.path() != dir && e.path() != outside && e.path() != current) std::abort();
  if (!fs::is_empty(current)) std::abort();
  for (const auto& e : fs::directory_iterator(outside))
    if (e.path().filename() != "KEEP.HIK") std::abort();
  return 0;
}

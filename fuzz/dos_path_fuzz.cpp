// Splitting and resolving arbitrary DOS path bytes.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/dos/codepage.h"
#include "platform/dos/dir_search.h"
#include "platform/dos/drives.h"
#include "platform/dos/paths.h"

namespace {

// The scratch tree, removed when the fuzzer exits.
struct Scratch {
  // Empty until set_up has made the tree, so the destructor has nothing to remove if the fuzzer
  // exits before that.
  std::string dir;
  ~Scratch() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};
Scratch g_scratch;
// Another name for g_scratch.dir, so the directory set_up stores here is the one removed at exit.
std::string& g_root = g_scratch.dir;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "dos_path_fuzz: %s\n", what);
    std::abort();
  }
}

void set_up() {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array.
  char tmpl[] = "/tmp/veldor-path-fuzz-XXXXXX";
  check(mkdtemp(tmpl) != nullptr, "mkdtemp");
  g_root = tmpl;
  namespace fs = std::filesystem;
  // In CP932 the second byte of 表, and of ソ below, is 0x5C, the same as a backslash; a splitter
  // that went byte by byte would cut these names in two.
  for (const char* d : {"俳句", "表", "Long Directory Name", "sub/inner"})
    fs::create_directories(fs::path(g_root) / d);
  // The literal with \xBC is broken in two because the b and e that follow are hex digits and
  // would be taken into the escape.
  for (const char* f : {"README.TXT", "readme.txt", "ソフト.txt", "表/ソ.txt", "91年05月.$$$",
                        ".hidden", "a.b.c", "\xC3\xBC" "ber.txt", "sub/inner/x.log"})
    std::ofstream(fs::path(g_root) / f) << "x";
  dos::drives_init(g_root);
  dos::map_drive('D', g_root);
}

// A resolved host path stays below the drive root and holds no dot steps.
void check_host(const std::optional<std::string>& host) {
  if (!host) return;
  check(host->compare(0, g_root.size(), g_root) == 0, "host path left the drive");
  // The added slash lets a last step be caught too: "/sub/.." becomes "/sub/../", which holds
  // "/../".
  std::string rest = host->substr(g_root.size()) + "/";
  check(rest.find("/../") == std::string::npos && rest.find("/./") == std::string::npos,
        "dot step in host path");
  check(host->find('\0') == std::string::npos, "NUL in host path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The tree is built on the first input only and serves all later ones.
  static bool ready = (set_up(), true);
  (void)ready;
  std::string_view path(reinterpret_cast<const char*>(data), size);

  for (const std::string& part : dos::split_dos_path(path)) {
    check(!part.empty(), "empty component");
    check(dos::split_dos_path(part).size() == 1, "component splits again");
    std::string upper = dos::dos_upper(part);
    check(upper.size() == part.size(), "upper-casing changed the length");
    check(dos::dos_upper(upper) == upper, "upper-casing not idempotent");
    if (dos::is_valid_83(part)) check(dos::wildcard_match(part, part), "name does not match itself");
    // The result is ignored: an arbitrary component as the first argument only has to come through
    // without a crash or a hang.
    dos::wildcard_match(part, "ABC.TXT");
  }

  if (auto full = dos::dos_full_path(path)) {
    // The shortest form allowed is a drive letter, a colon and a backslash, three bytes.
    check(full->size() >= 3 && (*full)[1] == ':' && (*full)[2] == '\\', "full path form");
    check(dos::dos_full_path(*full) == full, "full path not idempotent");
  }

  // Resolve on D: only, so that the search stays in the scratch tree.
  std::string on_d = "D:\\" + std::string(path);
  check_host(dos::host_path(on_d));
  auto created = dos::host_path(on_d, true);
  check_host(created);
  // What a create names is a file below a directory, never the root itself.
  check(!created || *created != g_root, "create names the drive root");
  dos::FindData dta;
  int n = 0;
  // The limit of 100 entries bounds the time one input can take, even if a search never ended.
  for (int r = dos::find_first(on_d, 0x16, dta); r == 0 && n < 100; r = dos::find_next(dta), ++n)
    check(dta.name[0] != '\0', "empty name found");
  return 0;
}

// DOS names of a directory whose entries come and go, with any host names:
// each listing holds every entry once, in host order, with DOS names of its
// own; an entry keeps its name while it stays, and a new one takes its 8.3
// form whenever no entry holds it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/paths.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "dir_names_fuzz: %s\n", what);
    std::abort();
  }
}

const char* const kNames[] = {"README.TXT", "readme.txt", "Readme.Txt", "long file name.txt",
                              "longfilename.txt", "91年05月.$$$", "91年05月.HIK", ".hidden",
                              "a.b.c", "ソフト.txt", "x[1].txt", "verylongname1.txt"};

// The names of the last listing that held any entry, host name to DOS name.
std::map<std::string, std::string>& given() {
  static std::map<std::string, std::string> names;
  return names;
}

void check_listing(const std::string& dir) {
  std::vector<std::string> hosts;
  for (const auto& e : fs::directory_iterator(dir)) hosts.push_back(e.path().filename().string());
  std::sort(hosts.begin(), hosts.end());
  const dos::DirNames& listed = dos::dos_names_of(dir);
  const std::vector<dos::DirName> names(listed.begin(), listed.end());
  check(names.size() == hosts.size(), "an entry left out or listed twice");
  std::set<std::string> taken;
  for (size_t i = 0; i < names.size(); ++i) {
    check(names[i].host == hosts[i], "not the entries in host order");
    check(names[i].plain == dos::plain_dos_name(names[i].host).value_or(""), "another 8.3 form");
    check(!names[i].dos.empty() && taken.insert(names[i].dos).second, "a DOS name given twice");
  }
  // The entries that stay keep their names; a new entry in host order takes
  // its own 8.3 form when neither those nor an earlier new one hold it.
  std::set<std::string> held;
  for (const dos::DirName& n : names) {
    auto it = given().find(n.host);
    if (it != given().end()) {
      check(n.dos == it->second, "an entry that stayed was renamed");
      held.insert(n.dos);
    }
  }
  for (const dos::DirName& n : names) {
    if (given().count(n.host) || n.plain.empty()) continue;
    check(n.dos == n.plain || held.count(n.plain), "a free 8.3 form not taken");
    if (n.dos == n.plain) held.insert(n.plain);
  }
  if (!names.empty()) {
    given().clear();
    for (const dos::DirName& n : names) given()[n.host] = n.dos;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = scratch_dir() + "/DIR";
  static const bool ready = (fs::create_directory(dir), dos::drives_init(scratch_dir()), true);
  (void)ready;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path(), ec);

  // Each step adds or removes an entry, then the directory is listed.
  for (size_t i = 0; i + 1 < size && i < 200;) {
    const uint8_t step = data[i++];
    std::string name;
    if (step % 4 == 0) {
      std::vector<fs::path> there;
      for (const auto& e : fs::directory_iterator(dir)) there.push_back(e.path());
      if (!there.empty()) fs::remove(there[data[i] % there.size()], ec);
      ++i;
    } else if (step % 4 == 1) {
      name = kNames[data[i++] % std::size(kNames)];
    } else {
      // Any bytes a host name may hold.
      const size_t len = std::min<size_t>(1 + step / 4 % 16, size - i);
      for (size_t k = 0; k < len; ++k)
        name += data[i + k] == '/' || data[i + k] == 0 ? '_' : static_cast<char>(data[i + k]);
      i += len;
    }
    if (!name.empty() && name != "." && name != "..") std::ofstream(dir + "/" + name) << "x";
    check_listing(dir);
  }
  return 0;
}

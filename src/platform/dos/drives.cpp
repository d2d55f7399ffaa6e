/*
 * Keeps one table of drive letters for the whole process, each letter in use standing for a host
 * directory or an empty floppy drive. The table sets itself up from the host's working directory
 * on first use unless drives_init was called before. Calling drives_init later replaces the whole
 * table, so map_drive has to come after it.
 */
#include "platform/dos/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/dos/paths.h"

namespace dos {

namespace {

constexpr int kDriveCount = 26;

struct Drive {
  bool in_use = false;
  bool floppy = false;       // a drive without a medium
  std::string host_root;     // absolute host directory
  std::string directory;     // current directory below the root (DOS bytes)
};

struct DriveTable {
  std::array<Drive, kDriveCount + 1> drives;  // index 1 = A:
  int current = 3;
  bool ready = false;
};

DriveTable& table() {
  static DriveTable t;
  return t;
}

// An empty name means the working directory. The path is tidied by its text alone, without
// resolving symbolic links: "/a/b/../c/" becomes "/a/c", and the root keeps its slash.
std::string absolute_host_dir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(dir.empty() ? "." : dir, ec);
  if (ec) p = dir;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

void init_if_needed() {
  if (table().ready) return;
  char buf[4096];
  drives_init(getcwd(buf, sizeof buf) ? buf : "/");
}

Drive* drive_at(int drive) {
  init_if_needed();
  if (drive < 1 || drive > kDriveCount) return nullptr;
  Drive& d = table().drives[static_cast<size_t>(drive)];
  return d.in_use ? &d : nullptr;
}

}  // namespace

void drives_init(const std::string& host_start_dir) {
  DriveTable& t = table();
  t = DriveTable{};
  // Set before dos_name_of is called below, so that a drive lookup made on the way would find this
  // table and not start the setup again.
  t.ready = true;
  t.drives[1] = Drive{true, true, "", ""};
  t.drives[2] = Drive{true, true, "", ""};
  t.drives[3] = Drive{true, false, "/", ""};
  t.current = 3;

  // The start directory shown on C: with each component by its DOS name.
  std::string start = absolute_host_dir(host_start_dir);
  // `host` trails one level behind, because dos_name_of needs the folder in which the name stands.
  // For "/home/user" it is asked for "home" in "/", then for "user" in "/home".
  std::string host = "/";
  std::string directory;
  size_t pos = 1;
  while (pos < start.size()) {
    size_t slash = start.find('/', pos);
    if (slash == std::string::npos) slash = start.size();
    std::string name = start.substr(pos, slash - pos);
    pos = slash + 1;
    if (name.empty()) continue;
    if (!directory.empty()) directory += '\\';
    directory += dos_name_of(host, name);
    host = host == "/" ? "/" + name : host + "/" + name;
  }
  t.drives[3].directory = directory;
}

// Accepts either case: 'e' gives drive 5. The directory is not looked at here; whether it can be
// read is asked in drive_ready, on each call.
bool map_drive(char letter, const std::string& host_dir) {
  init_if_needed();
  int drive = std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1;
  if (drive < 4 || drive > kDriveCount || host_dir.empty()) return false;
  table().drives[static_cast<size_t>(drive)] = Drive{true, false, absolute_host_dir(host_dir), ""};
  return true;
}

bool drive_exists(int drive) { return drive_at(drive) != nullptr; }

int last_drive() {
  init_if_needed();
  for (int d = kDriveCount; d >= 1; --d)
    if (table().drives[static_cast<size_t>(d)].in_use) return d;
  return 0;
}

bool drive_ready(int drive) {
  const Drive* d = drive_at(drive);
  if (!d || d->floppy) return false;
  struct stat st {};
  // Listing a directory takes the read permission and reaching its entries the execute permission,
  // so both are needed.
  return ::stat(d->host_root.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::access(d->host_root.c_str(), R_OK | X_OK) == 0;
}

std::string drive_host_root(int drive) {
  const Drive* d = drive_at(drive);
  return d ? d->host_root : std::string();
}

int current_drive_number() {
  init_if_needed();
  return table().current;
}

// A number that is not in use leaves the current drive as it was.
void set_current_drive(int drive) {
  if (drive_exists(drive)) table().current = drive;
}

std::string drive_directory(int drive) {
  const Drive* d = drive_at(drive);
  return d ? d->directory : std::string();
}

}  // namespace dos

#include "platform/dos/file_identity.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/dos/fault_seam.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"

namespace dos {

FileIdentity identity_of(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

Lookup look_up(std::string_view dos_path, FileIdentity* identity) {
  pc98::machine().tick();
  if (disk_step_fails(DiskStep::look)) return Lookup::failed;
  // A name that resolves to nothing is one to create; it is absent only
  // when its directory could be read, so that no entry can hide behind an
  // alias or another spelling.
  const std::optional<std::string> host = host_path(dos_path, true);
  if (!host) return Lookup::failed;
  struct stat st {};
  if (::stat(host->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Lookup::failed;
    if (identity) *identity = identity_of(st);
    return Lookup::found;
  }
  if (errno != ENOENT) return Lookup::failed;
  // A dangling link is an entry all the same.
  if (::lstat(host->c_str(), &st) == 0) return Lookup::failed;
  DIR* dir = ::opendir(host_directory(*host).c_str());
  if (!dir) return Lookup::failed;
  ::closedir(dir);
  return Lookup::absent;
}

bool is_read_only(std::string_view dos_path) {
  const std::optional<std::string> host = host_path(dos_path);
  struct stat st {};
  return host && ::stat(host->c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

bool host_identity(const std::string& host_path, FileIdentity& identity) {
  struct stat st {};
  if (::stat(host_path.c_str(), &st) != 0) return false;
  identity = identity_of(st);
  return true;
}

std::string final_host_path(std::string_view dos_path) {
  const std::optional<std::string> host = host_path(dos_path, true);
  return host ? final_of_host(*host) : std::string();
}

std::string final_of_host(const std::string& host) {
  struct stat st {};
  if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return host;
  char resolved[PATH_MAX];
  return ::realpath(host.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace dos

/*
 * Makes, renames and removes files on the host, and tells the directory listings of paths.h about
 * each change of name. A made file's name carries a host stamp, a process id and a running number;
 * create builds it and maker_of takes it apart again, so that remove_stale_own_files can tell
 * whose file it is. The renames and removals first ask the fault seam, then make the host call,
 * then report: a success as an entry moved or removed, a failure as a folder to be listed anew.
 * The keep_aside functions share one search for a free name and rely on host_place never taking a
 * name that exists.
 */
#include "platform/dos/own_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/dos/fault_seam.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"

namespace dos {

namespace {

// An own file with kOwnPrefix but without this longer prefix gives 0 in maker_of, so
// remove_stale_own_files leaves it alone.
constexpr std::string_view kMadePrefix = ".veldor-made-";

// A short stamp of the host's name for the names of made files.
std::string host_stamp() {
  // A 32-bit FNV-1a hash, printed as exactly eight hex digits; with the NUL it fills the nine
  // bytes of stamp.
  uint32_t h = 2166136261u;
  for (char c : this_host()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char stamp[9];
  std::snprintf(stamp, sizeof stamp, "%08x", h);
  return stamp;
}

// The process that made an own file, from its name; 0 when the name is
// not one of a made file of this host.
long maker_of(std::string_view name) {
  // With the stamp 0a1b2c3d, ".veldor-made-0a1b2c3d-412-7" gives 412. A name without the dash
  // after the id gives 0.
  if (!name.starts_with(kMadePrefix)) return 0;
  name.remove_prefix(kMadePrefix.size());
  static const std::string stamp = host_stamp();
  if (!name.starts_with(stamp) || name.size() <= stamp.size() || name[stamp.size()] != '-') return 0;
  name.remove_prefix(stamp.size() + 1);
  long pid = 0;
  for (char c : name) {
    if (c == '-') return pid;
    // Checked before the multiplication: from 100,000,000 the next digit gives at most
    // 1,000,000,009, which a 32-bit long still holds.
    if (c < '0' || c > '9' || pid > 100'000'000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return 0;
}

// Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for another
// user's process, counts as alive. Ids of 0 and below would address process groups, so they are
// turned away first.
bool process_is_gone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

const std::string& this_host() {
  static const std::string host = [] {
    // The last byte stays zero, for a name cut short may come without a NUL.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return std::string("localhost");
    return std::string(name);
  }();
  return host;
}

long this_process() { return static_cast<long>(::getpid()); }

bool OwnFile::create(const std::string& host_dir, File& file, const char* mode) {
  static const std::string stamp = host_stamp();
  // Shared by all OwnFile objects and raised on each attempt, so no number is tried twice in a
  // run.
  static unsigned long made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = std::string(kMadePrefix) + stamp + "-" + std::to_string(this_process()) + "-" +
                             std::to_string(++made);
    const std::string path = join_host(host_dir, name);
    if (file.open_host(path, mode, true)) {
      host_ = path;
      return true;
    }
    // Only a taken name is worth another number; any other error would meet the next one too.
    if (errno != EEXIST) return false;
  }
  return false;
}

bool OwnFile::create_beside(std::string_view beside, File& file, const char* mode) {
  const std::string target = final_host_path(beside);
  return !target.empty() && create(host_directory(target), file, mode);
}

bool OwnFile::open(File& file, const char* mode) const { return made() && file.open_host(host_, mode); }

bool OwnFile::cut(int64_t size) const {
  if (!made() || disk_step_fails(DiskStep::write)) return false;
  int rc;
  do rc = ::truncate(host_.c_str(), size);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}

void OwnFile::remove() {
  if (made()) host_remove(host_);
  host_.clear();
}

bool host_replace(const std::string& from, const std::string& to) {
  pc98::machine().tick();
  if (disk_step_fails(DiskStep::rename)) return false;
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    directory_changed(from);
    directory_changed(to);
    return false;
  }
  // Told after the rename, since entry_moved looks for it among the folder events already
  // reported.
  entry_moved(from, to);
  return true;
}

bool host_place(const std::string& from, const std::string& to) {
  pc98::machine().tick();
  if (disk_step_fails(DiskStep::rename)) return false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    entry_moved(from, to);
    return true;
  }
  // Kept before the calls below can change errno.
  const int error = errno;
  directory_changed(from);
  directory_changed(to);
  if (error != EINVAL && error != ENOSYS) return false;
  // A file system without the flag: a second link fails where a name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  // Both folders are already marked to be listed anew, so entry_moved is not needed here.
  return true;
}

bool host_remove(const std::string& path) {
  pc98::machine().tick();
  if (disk_step_fails(DiskStep::remove)) return false;
  if (::unlink(path.c_str()) == 0) {
    entry_removed(path);
    return true;
  }
  // A file already absent counts as removed, so a removal made twice still succeeds.
  const bool gone = errno == ENOENT;
  directory_changed(path);
  return gone;
}

bool sync_host_directory(const std::string& host_dir) {
  if (disk_step_fails(DiskStep::sync)) return false;
  const int fd = ::open(host_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

namespace {

// The free names of keep_aside, each as `host_of` finds its host path.
template <typename HostOf>
std::string keep_aside_as(const std::string& from, std::string_view base, HostOf host_of) {
  std::vector<std::string> extensions = {"KEP"};
  // Appended, not "K" + ...: GCC 12 at -O3 sees a false overlap there (-Wrestrict).
  for (int i = 1; i <= 9; ++i) extensions.push_back(std::string("KP").append(std::to_string(i)));
  for (int i = 10; i <= 99; ++i) extensions.push_back(std::string("K").append(std::to_string(i)));
  for (const std::string& ext : extensions) {
    const std::string name = std::string(base) + "." + ext;
    const std::optional<std::string> host = host_of(name);
    if (!host) return {};
    struct stat st {};
    // lstat does not follow links, so a link leading nowhere still counts as a taken name.
    if (::lstat(host->c_str(), &st) == 0) continue;
    if (host_place(from, *host)) {
      sync_host_directory(host_directory(*host));
      return name;
    }
    if (::lstat(host->c_str(), &st) != 0) return {};  // not taken meanwhile: the host refused
  }
  return {};
}

}  // namespace

std::string keep_aside(const std::string& from, std::string_view base) {
  // Asked as for a create, since a free name has no entry to be found.
  return keep_aside_as(from, base, [](const std::string& name) { return host_path(name, true); });
}

std::string keep_aside_in(const std::string& from, const std::string& host_dir, std::string_view base) {
  return keep_aside_as(from, base,
                       [&](const std::string& name) { return host_entry_path(host_dir, name, true); });
}

std::string keep_file_aside(std::string_view path, const FileIdentity& expected, std::string_view base) {
  const std::optional<std::string> host = host_path(path);
  FileIdentity now;
  if (!host || !host_identity(*host, now) || now != expected) return {};
  return keep_aside(*host, base);
}

void remove_stale_own_files(const std::string& host_dir) {
  DIR* dir = ::opendir(host_dir.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(dir))
    if (process_is_gone(maker_of(e->d_name))) stale.emplace_back(e->d_name);
  ::closedir(dir);
  // Removed only after the reading has ended, so the folder does not change under readdir.
  for (const std::string& name : stale) host_remove(join_host(host_dir, name));
}

}  // namespace dos

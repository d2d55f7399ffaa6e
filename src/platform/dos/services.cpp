/*
 * Carries out DOS file and drive requests on the host file system, answering with DOS error
 * numbers or 0 for success. Paths go through host_path first, and the host call works on the
 * result. After a removal or rename the cached directory listings are told what changed, or, when
 * the host call failed, that they must be read anew. Drive number 0 stands for the current drive
 * in the directory and free space queries.
 */
#include "platform/dos/services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/drives.h"
#include "platform/dos/fault_seam.h"
#include "platform/dos/paths.h"

namespace dos {

namespace {

constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrAccessDenied = 5;
constexpr int kErrInvalidDrive = 15;
constexpr int kErrNotSameDevice = 17;
// Same value as kErrFileNotFound, so a 2 from disk_free means the drive is not ready.
constexpr int kErrNotReady = 2;  // the critical error "drive not ready"

// The directory part of a DOS path can be resolved.
bool directory_exists(std::string_view dos_path) {
  auto parsed = parse_dos_path(dos_path);
  if (!parsed) return false;
  std::string dir = dos_path.empty() ? std::string() : std::string(dos_path);
  // The added ".." cancels the last component: "A:\X\F" becomes "A:\X\F\..", which resolves to
  // A:\X even when F is missing.
  dir += "\\..";
  return host_path(dir).has_value();
}

}  // namespace

int remove(std::string_view dos_path) {
  pc98::machine().tick();
  auto host = host_path(dos_path);
  if (!host) return directory_exists(dos_path) ? kErrFileNotFound : kErrPathNotFound;
  struct stat st {};
  // lstat judges a symbolic link itself, so a link to a directory passes the next test and unlink
  // takes away just the link.
  if (::lstat(host->c_str(), &st) != 0) return kErrFileNotFound;
  if (S_ISDIR(st.st_mode)) return kErrAccessDenied;
  if (disk_step_fails(DiskStep::remove)) return kErrAccessDenied;
  if (::unlink(host->c_str()) != 0) {
    // Saved first, since the call below may overwrite errno.
    const int error = errno;
    directory_changed(*host);
    return error == ENOENT ? kErrFileNotFound : kErrAccessDenied;
  }
  entry_removed(*host);
  return 0;
}

int rename(std::string_view old_path, std::string_view new_path) {
  pc98::machine().tick();
  auto from = host_path(old_path);
  if (!from) return directory_exists(old_path) ? kErrFileNotFound : kErrPathNotFound;
  auto to = host_path(new_path, true);
  if (!to) return kErrPathNotFound;
  // A read-only file is not replaced, as it is not opened for writing.
  struct stat st {};
  // The host's rename does not look at the target's own write bits, so they are tested here: 0444
  // & 0222 is 0 and refused, 0644 & 0222 is 0200 and goes on. A missing target skips the test.
  if (::stat(to->c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
    return kErrAccessDenied;
  if (disk_step_fails(DiskStep::rename)) return kErrAccessDenied;
  // rename(2) puts the new name in place of an existing one in one step.
  if (std::rename(from->c_str(), to->c_str()) != 0) {
    const int error = errno;
    directory_changed(*from);
    directory_changed(*to);
    if (error == EXDEV) return kErrNotSameDevice;
    if (error == ENOENT || error == ENOTDIR) return kErrPathNotFound;
    return kErrAccessDenied;
  }
  entry_moved(*from, *to);
  return 0;
}

bool sync_directory_of(std::string_view dos_path) {
  std::string dir(dos_path);
  dir += "\\..";
  auto host = host_path(dir);
  if (!host || disk_step_fails(DiskStep::sync)) return false;
  int fd = ::open(host->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Syncing a file need not make its directory entry durable; that takes an fsync of the
  // directory.
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

int current_drive() { return current_drive_number(); }

int select_drive(int drive) {
  set_current_drive(drive);
  return last_drive();
}

std::string current_directory(int drive) {
  if (drive == 0) drive = current_drive_number();
  return drive_directory(drive);
}

int disk_free(int drive, uint64_t* free_bytes) {
  pc98::machine().tick();
  // Zeroed before the checks, so every error return, and a failed statvfs, leaves 0 here.
  if (free_bytes) *free_bytes = 0;
  if (drive == 0) drive = current_drive_number();
  if (!drive_exists(drive)) return kErrInvalidDrive;
  if (!drive_ready(drive)) return kErrNotReady;
  struct statvfs vfs {};
  if (free_bytes && ::statvfs(drive_host_root(drive).c_str(), &vfs) == 0)
    *free_bytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return 0;
}

pc98::DateTime date_time() { return pc98::machine().now(); }

}  // namespace dos

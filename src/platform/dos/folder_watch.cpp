#include "platform/dos/folder_watch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace dos {

namespace {

// File systems whose every change passes through this kernel.
bool is_local_file_system(long type) {
  switch (static_cast<unsigned long>(type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0xF2F52010:  // f2fs
    case 0x794C7630:  // overlay
      return true;
    default:
      return false;
  }
}

unsigned generation = 0;
bool forked = true;  // no instance yet

// One instance a process: a child after fork shares its parent's queue,
// and would take events meant for the parent, so it opens its own.
int inotify() {
  static int fd = -1;
  if (forked) {
    static const bool noted = ::pthread_atfork(nullptr, nullptr, [] { forked = true; }) == 0;
    if (!noted) return -1;
    if (fd >= 0) ::close(fd);
    fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    forked = false;
    ++generation;
  }
  return fd;
}

}  // namespace

int watch_folder(const std::string& host_dir) {
  struct statfs fs {};
  if (inotify() < 0 || ::statfs(host_dir.c_str(), &fs) != 0 || !is_local_file_system(fs.f_type)) return -1;
  return ::inotify_add_watch(inotify(), host_dir.c_str(),
                             IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                 IN_ONLYDIR);
}

unsigned folder_watch_generation() {
  inotify();
  return generation;
}

const std::vector<FolderEvent>& take_folder_events() {
  static std::vector<FolderEvent> events;
  events.clear();
  if (inotify() < 0) return events;
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(inotify(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      inotify_event e;
      std::memcpy(&e, buffer + at, sizeof e);
      FolderEvent event;
      event.watch = e.wd;
      event.overflow = (e.mask & IN_Q_OVERFLOW) != 0;
      event.watch_gone = (e.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0;
      event.made = (e.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
      event.gone = (e.mask & (IN_DELETE | IN_MOVED_FROM)) != 0;
      if (e.len > 0) event.name.assign(buffer + at + sizeof e, ::strnlen(buffer + at + sizeof e, e.len));
      events.push_back(std::move(event));
      at += static_cast<ssize_t>(sizeof e + e.len);
    }
  }
  return events;
}

}  // namespace dos

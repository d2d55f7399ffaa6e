#include "platform/dos/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/dos/journal.h"
#include "platform/dos/own_files.h"
#include "platform/dos/paths.h"

namespace dos {

namespace {

constexpr std::string_view kLockName = ".veldor-lock";
constexpr int kPatienceMs = 300;
constexpr int kPatienceStepMs = 20;

std::string lock_path(const std::string& dir) { return join_host(dir, kLockName); }

// The folders this process holds, each with its count; a process made by
// fork holds none of its parent's.
struct Held {
  long pid = 0;
  std::map<std::string, int> count;
};
std::map<std::string, int>& held_folders() {
  static Held held;
  if (held.pid != this_process()) {
    held.count.clear();
    held.pid = this_process();
  }
  return held.count;
}

std::string lock_text() { return std::to_string(this_process()) + " " + this_host() + "\n"; }

// The lock file's text; nullopt when there is none.
std::optional<std::string> read_lock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[512];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

LockHolder holder_of(const std::string& text) {
  LockHolder holder;
  const size_t space = text.find(' ');
  if (space == std::string::npos) return holder;
  holder.pid = std::strtol(text.substr(0, space).c_str(), nullptr, 10);
  holder.host = text.substr(space + 1);
  while (!holder.host.empty() && (holder.host.back() == '\n' || holder.host.back() == '\r')) holder.host.pop_back();
  return holder;
}

// Gone from this host, or this very process, which holds no such lock.
bool is_stale(const LockHolder& holder) {
  if (holder.pid <= 0 || holder.host != this_host()) return false;
  return holder.pid == this_process() || (::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH);
}

// Takes a stale lock away: it is moved to an own name first, so that a
// lock another process made meanwhile is never the one removed.
void break_stale(const std::string& dir, const std::string& path, const std::string& stale_text) {
  OwnFile own;
  File placeholder;
  if (!own.create(dir, placeholder, "wb")) return;
  placeholder.close();
  if (!host_replace(path, own.host_path())) {
    own.remove();
    return;
  }
  const std::optional<std::string> taken = read_lock(own.host_path());
  if (taken && *taken != stale_text) host_place(own.host_path(), path);  // a live one: put back
  own.remove();
}

}  // namespace

std::string lock_folder_of(std::string_view dos_dir) {
  std::string dir(dos_dir.empty() ? std::string_view(".") : dos_dir);
  const std::optional<std::string> host = host_path(dir);
  if (!host) return {};
  char resolved[PATH_MAX];
  return ::realpath(host->c_str(), resolved) ? std::string(resolved) : *host;
}

FolderLock::State FolderLock::take(std::string_view dos_dir) {
  release();
  kept_.clear();
  recovery_failed_ = false;
  holder_ = {};
  const std::string dir = lock_folder_of(dos_dir);
  if (dir.empty()) return State::unavailable;
  int& count = held_folders()[dir];
  if (count > 0) {
    ++count;
    host_dir_ = dir;
    held_ = true;
    return State::taken;
  }
  const std::string path = lock_path(dir);
  int waited_ms = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      entry_made(path);  // the folder's listing follows, rather than being read anew
      const std::string text = lock_text();
      const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (!written) {
        if (::unlink(path.c_str()) == 0) entry_removed(path);
        held_folders().erase(dir);
        return State::unavailable;
      }
      count = 1;
      host_dir_ = dir;
      held_ = true;
      recovery_failed_ = !recover_journal(dir, kept_);
      remove_stale_own_files(dir);
      return State::taken;
    }
    if (errno != EEXIST) {
      held_folders().erase(dir);
      return State::unavailable;
    }
    const std::optional<std::string> text = read_lock(path);
    if (!text) continue;  // gone meanwhile
    holder_ = holder_of(*text);
    if (is_stale(holder_)) {
      break_stale(dir, path, *text);
      continue;
    }
    // Most holds are short, a file saved: a moment's patience spares the
    // user a question.
    if (waited_ms >= kPatienceMs) break;
    ::usleep(kPatienceStepMs * 1000);
    waited_ms += kPatienceStepMs;
    attempt = -1;
  }
  held_folders().erase(dir);
  return State::busy;
}

void FolderLock::release() {
  if (!held_) return;
  held_ = false;
  auto& held = held_folders();
  auto it = held.find(host_dir_);
  if (it == held.end()) return;
  if (--it->second > 0) return;
  held.erase(it);
  const std::string path = lock_path(host_dir_);
  if (read_lock(path) == lock_text() && ::unlink(path.c_str()) == 0) entry_removed(path);
}

}  // namespace dos

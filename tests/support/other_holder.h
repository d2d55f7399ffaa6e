// Another process that holds a folder's lock until it is told to go: the
// second VELDOR of a folder, as the first sees it, with no timing luck.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/dos/drives.h"
#include "platform/dos/folder_lock.h"

class OtherHolder {
 public:
  explicit OtherHolder(const std::string& host_dir) {
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      dos::drives_init(host_dir);
      dos::FolderLock lock;
      char c = lock.take("") == dos::FolderLock::State::taken ? 'y' : 'n';
      (void)!::write(ready[1], &c, 1);
      (void)!::read(go[0], &c, 1);
      lock.release();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c = 0;
    (void)!::read(ready[0], &c, 1);
    ::close(ready[0]);
    held_ = c == 'y';
    go_ = go[1];
  }
  ~OtherHolder() { release(); }
  OtherHolder(const OtherHolder&) = delete;
  OtherHolder& operator=(const OtherHolder&) = delete;

  // Lets the lock go and waits until the process has ended.
  void release() {
    if (pid_ <= 0) return;
    (void)!::write(go_, "x", 1);
    ::close(go_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  bool held() const { return held_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
  int go_ = -1;
  bool held_ = false;
};

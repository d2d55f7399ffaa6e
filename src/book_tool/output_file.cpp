#include "book_tool/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace book_tool {

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason() { return std::strerror(errno); }

}  // namespace

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (standard_output_) return;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  if (!work_.empty()) ::unlink(work_.c_str());
  work_.clear();
}

bool OutputFile::open(const std::string& target, std::string& error) {
  target_ = target;
  if (target == "-") {
    standard_output_ = true;
    stream_ = stdout;
    return true;
  }
  struct stat st {};
  // Only a file is replaced: a device or a pipe takes the book through
  // "-o -" and standard output.
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = target + (S_ISDIR(st.st_mode) ? ": is a folder" : ": is no file (use -o - for a device or a pipe)");
    return false;
  }
  // Beside the target, so the rename stays on one file system; a dot
  // name, so a listing does not show it while it is being written.
  const std::string folder = folder_of(target);
  const size_t slash = target.rfind('/');
  std::string name = folder + "/." + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = target + ": cannot be written in " + folder + " (" + reason() + ")";
    return false;
  }
  work_ = name;
  // The mode a new file gets, not mkstemp's private one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    ::close(fd);
    error = target + ": cannot be written (" + reason() + ")";
    discard();
    return false;
  }
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (standard_output_) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      error = "standard output: cannot be written (" + reason() + ")";
      return false;
    }
    return true;
  }
  int failure = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failure = errno != 0 ? errno : EIO;
  else if (::fsync(::fileno(stream_)) != 0) failure = errno;
  if (std::fclose(stream_) != 0 && failure == 0) failure = errno;
  stream_ = nullptr;
  if (failure != 0) {
    error = target_ + ": cannot be written (" + std::strerror(failure) + "); an older book is left as it was";
    discard();
    return false;
  }
  if (::rename(work_.c_str(), target_.c_str()) != 0) {
    error = target_ + ": cannot take the new book (" + reason() + "); an older book is left as it was";
    discard();
    return false;
  }
  work_.clear();
  // The rename itself on disk.
  const int folder = ::open(folder_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace book_tool

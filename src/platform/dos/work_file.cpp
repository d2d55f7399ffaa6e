/*
 * Stages the new contents beside the target and swaps them in by rename. open() resets the state
 * left by an earlier target, the caller writes through file(), finish() syncs and closes, and
 * replace() checks the expected identity before renaming. own_ records whether a work file is
 * still ours to remove.
 */
#include "platform/dos/work_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/paths.h"

namespace dos {

namespace {

// The DOS path without its extension: where a kept work file goes.
std::string without_extension(const std::string& dos_path) {
  const size_t dot = dos_path.rfind('.');
  // A dot counts only after the last separator: "A:\LOG.TXT" gives "A:\LOG", while "A:\V1.0\LOG"
  // stays whole.
  const size_t sep = dos_path.find_last_of("\\:");
  return dot != std::string::npos && (sep == std::string::npos || dot > sep) ? dos_path.substr(0, dot) : dos_path;
}

}  // namespace

bool still_expected(const std::string& host, const std::optional<FileIdentity>& expected) {
  if (!expected) return true;
  FileIdentity now;
  if (!host_identity(host, now)) {
    struct stat st {};
    // Only ENOENT proves absence; any other error counts as a mismatch. lstat makes a dangling
    // link count as present.
    return *expected == FileIdentity{} && ::lstat(host.c_str(), &st) != 0 && errno == ENOENT;
  }
  return now == *expected;
}

WorkFile::~WorkFile() {
  if (own_.made()) discard();
}

bool WorkFile::open(std::string_view target, const char* mode) {
  if (own_.made()) discard();
  target_ = final_host_path(target);
  target_dos_ = target;
  expected_.reset();
  if_changed_ = IfChanged::keep;
  target_changed_ = false;
  kept_as_.clear();
  return !target_.empty() && own_.create(host_directory(target_), file_, mode);
}

bool WorkFile::commit(bool written) {
  if (!finish(written)) return false;
  if (replace()) return true;
  discard();
  return false;
}

bool WorkFile::finish(bool written) {
  if (!own_.made() || !file_.is_open()) return false;
  bool ok = written && !file_.error();
  ok = ok && file_.sync();
  // close() stands before the && so that it runs even after a failed sync.
  ok = file_.close() && ok;
  if (!ok) discard();
  return ok;
}

bool WorkFile::replace() {
  if (!own_.made() || file_.is_open()) return false;
  if (!still_expected(target_, expected_)) {
    target_changed_ = true;
    if (if_changed_ == IfChanged::keep) kept_as_ = keep_aside(own_.host_path(), without_extension(target_dos_));
    // A kept file must survive the destructor. With no kept name, ownership stays here and
    // commit() or the destructor removes the file.
    if (!kept_as_.empty()) own_.forget();
    return false;
  }
  // A read-only target is not replaced, as it is not opened for writing.
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return false;
  if (!host_replace(own_.host_path(), target_)) return false;
  own_.forget();
  // The rename is made; a directory that cannot be synced does not undo it.
  sync_host_directory(host_directory(target_));
  return true;
}

void WorkFile::release() {
  if (file_.is_open()) file_.close();
  own_.forget();
}

void WorkFile::discard() {
  if (file_.is_open()) file_.close();
  own_.remove();
}

}  // namespace dos

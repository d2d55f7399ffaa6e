#include "platform/dos/work_file.h"

#include "platform/dos/services.h"

namespace dos {

WorkFile::~WorkFile() {
  if (!name_.empty()) discard();
}

bool WorkFile::open(std::string_view work_name, const char* mode) {
  if (!name_.empty()) discard();
  if (!file_.open(work_name, mode)) return false;
  name_ = work_name;
  return true;
}

bool WorkFile::commit(std::string_view target, bool written) {
  if (!finish(written)) return false;
  if (replace(target)) return true;
  discard();
  return false;
}

bool WorkFile::finish(bool written) {
  if (name_.empty() || !file_.is_open()) return false;
  bool ok = written && !file_.error();
  ok = ok && file_.sync();
  ok = file_.close() && ok;
  if (!ok) discard();
  return ok;
}

bool WorkFile::replace(std::string_view target) {
  if (name_.empty() || file_.is_open() || rename(name_, target) != 0) return false;
  name_.clear();
  // The rename is made; a directory that cannot be synced does not undo it.
  sync_directory_of(target);
  return true;
}

void WorkFile::release() {
  if (file_.is_open()) file_.close();
  name_.clear();
}

void WorkFile::discard() {
  if (file_.is_open()) file_.close();
  if (!name_.empty()) remove(name_);
  name_.clear();
}

}  // namespace dos

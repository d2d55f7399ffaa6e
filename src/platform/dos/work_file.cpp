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
  if (name_.empty()) return false;
  bool ok = written && !file_.error();
  ok = file_.flush() && ok;
  ok = file_.close() && ok;
  if (!ok || rename(name_, target) != 0) {
    discard();
    return false;
  }
  name_.clear();
  return true;
}

void WorkFile::discard() {
  if (file_.is_open()) file_.close();
  if (!name_.empty()) remove(name_);
  name_.clear();
}

}  // namespace dos

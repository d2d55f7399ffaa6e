#include "logs/collection_files.h"

#include <cstring>
#include <string>

#include "console/list_area.h"
#include "platform/dos/codepage.h"
#include "platform/dos/dir_search.h"
#include "platform/dos/file.h"
#include "platform/dos/services.h"
#include "platform/dos/work_file.h"
#include "run_state/path_split.h"

namespace {

constexpr size_t kCopyBuffer = 8192;

// Text-mode copy of everything `from` holds; false on a failed write.
bool copy_text(dos::File& from, dos::File& to) {
  char buffer[kCopyBuffer];
  for (;;) {
    size_t n = from.read(buffer, 1, sizeof buffer);
    if (n > 0 && to.write(buffer, 1, n) != n) return false;
    if (n < sizeof buffer) break;
  }
  return !from.error();
}

// The new collection, whole: the old one (or the header of a new one),
// then the lines of the extraction file.
bool write_collection(dos::File& out, const std::string& base, const std::string& collection,
                      const char* extraction_name) {
  bool ok = true;
  dos::File old;
  if (old.open(collection, "r")) {
    ok = copy_text(old, out);
    old.close();
  } else if (dos::entry_exists(collection)) {
    ok = false;  // there but unreadable: never replace it with less
  } else {
    ok = out.printf(dos::sj("【%s投句一覧】\n\n"), base.c_str()) >= 0;
  }
  dos::File lines;
  if (ok && lines.open(extraction_name, "r")) {
    ok = copy_text(lines, out);
    lines.close();
  } else {
    ok = false;
  }
  return ok;
}

}  // namespace

bool gather_extraction(const char* extraction_name) {
  char name[kPathNameSize];
  path_split(extraction_name, nullptr, nullptr, name, nullptr);
  const std::string base = name;
  const std::string collection = base + ".HIK";
  const std::string work_name = base + ".###";
  dos::WorkFile work;
  if (!work.open(work_name)) {
    dos::remove(work_name);  // whatever stands in the work file's way
    return false;
  }
  const bool written = write_collection(work.file(), base, collection, extraction_name);
  if (!work.commit(collection, written)) return false;
  dos::remove(extraction_name);
  return true;
}

void collect_extractions() {
  dos::FindData dta;
  for (int rc = dos::find_first("*.$$$", 0, dta); rc == 0; rc = dos::find_next(dta)) {
    // One left by a deletion cut off would become a second copy of a collection.
    if (std::strcmp(dta.name, kDeletionWorkFile) == 0) continue;
    if (!gather_extraction(dta.name)) {
      // The rest stay for the next gathering.
      list_area_notice(dos::sj("句集ﾌｧｲﾙが書けません！"));
      return;
    }
  }
}

#include "logs/collection_files.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/codepage.h"
#include "platform/dos/dir_search.h"
#include "platform/dos/file.h"
#include "platform/dos/paths.h"
#include "platform/dos/services.h"
#include "platform/dos/text_copy.h"
#include "platform/dos/work_file.h"
#include "run_state/path_split.h"

// Gathering one extraction file X.$$$ into its collection X.HIK happens
// exactly once, wherever the program is stopped. Only renames move a batch
// from one file to another, and the names left on the disk say how far a
// gathering came:
//   1. X.### is written whole (the collection, then the batch) and synced.
//   2. X.$$$ is renamed X.@@@: the batch is claimed by the work file.
//   3. X.### is renamed over X.HIK: the collection holds the batch.
//   4. X.@@@ is removed.
// A gathering first settles every claim it finds. With X.### beside it,
// step 3 was not made and is made now; without one, step 3 was made and
// the claim only goes. A work file without a claim is one cut off in
// step 1 and is written anew. The directory is synced after steps 2 and 3,
// so a power loss cannot bring back a state older than the one acted on.

namespace {

struct GatherNames {
  std::string base, collection, work, claim;

  explicit GatherNames(const char* file_name) {
    char name[kPathNameSize];
    path_split(file_name, nullptr, nullptr, name, nullptr);
    base = name;
    collection = base + ".HIK";
    work = base + ".###";
    claim = base + kClaimExtension;
  }
};

enum class Gathered { done, blocked, hidden_bytes };

enum class Written { whole, failed, hidden_bytes };

// The new collection, whole: the old one (or the header of a new one),
// then the lines of the extraction file, both as text mode reads them and
// writes them, so that every line ends in CR LF. A last line without its
// line end (edited by hand, or cut off while it was written) gets one, so
// that no haiku is ever glued to another. Text-mode reading stops at the
// first end-of-file mark: a file with more than marks after one is not
// copied.
Written write_collection(dos::File& out, const GatherNames& names, const char* extraction_name,
                         dos::TextCopy& text) {
  dos::TextCopyState state;
  bool ok = true;
  auto copied = [&](const std::string& name, dos::File& from) {
    ok = text.copy(from, out, state);
    from.close();
    return ok && (!state.at_mark || !dos::text_hides_bytes(name));
  };
  // A name that resolves to nothing is a new collection; telling so takes
  // the one listing of the directory that opening it would take.
  const bool named = dos::host_path(names.collection).has_value();
  dos::File old;
  if (named && old.open(names.collection, "rb")) {
    if (!copied(names.collection, old)) return ok ? Written::hidden_bytes : Written::failed;
  } else if (named && dos::entry_exists(names.collection)) {
    return Written::failed;  // there but unreadable: never replace it with less
  } else if (out.printf(dos::sj("【%s投句一覧】\r\n\r\n"), names.base.c_str()) < 0) {
    return Written::failed;
  }
  if (state.last != '\n' && out.puts("\r\n") == EOF) return Written::failed;
  dos::File lines;
  if (!lines.open(extraction_name, "rb")) return Written::failed;
  if (!copied(extraction_name, lines)) return ok ? Written::hidden_bytes : Written::failed;
  if (state.last != '\n' && out.puts("\r\n") == EOF) return Written::failed;
  return Written::whole;
}

// A file found by a search that will be renamed or deleted: its own host
// name must match, not only the alias the host name was given.
bool own_match(const dos::FindData& dta) { return dta.own_name_matches; }

// Settles what a gathering cut off left behind for one claim; false when
// the claimed batch is still waiting (the collection cannot take it now).
bool settle_claim(const char* claim_name) {
  const GatherNames names(claim_name);
  dos::FindData dta;
  if (dos::find_first(names.work, 0, dta) == 0 && own_match(dta)) {
    if (dos::rename(names.work, names.collection) != 0) return false;
    dos::sync_directory_of(names.collection);
  }
  dos::remove(names.claim);
  return true;
}

Gathered gather(const char* extraction_name, dos::TextCopy& text) {
  const GatherNames names(extraction_name);
  dos::WorkFile work;
  if (!work.open(names.work, "wb")) {
    dos::remove(names.work);  // whatever stands in the work file's way
    return Gathered::blocked;
  }
  const Written written = write_collection(work.file(), names, extraction_name, text);
  if (written == Written::hidden_bytes) return Gathered::hidden_bytes;  // the work file goes
  if (!work.finish(written == Written::whole)) return Gathered::blocked;
  if (dos::rename(extraction_name, names.claim) != 0) return Gathered::blocked;
  if (!dos::sync_directory_of(names.claim) || !work.replace(names.collection)) {
    // Back to step 1. Should the claim not go back, the work file must
    // stay with it: together they still hold the batch.
    if (dos::rename(names.claim, extraction_name) != 0) work.release();
    return Gathered::blocked;
  }
  dos::remove(names.claim);
  return Gathered::done;
}

}  // namespace

bool gather_extraction(const char* extraction_name) {
  dos::TextCopy text;
  return gather(extraction_name, text) == Gathered::done;
}

GatheringReport gather_extractions() {
  GatheringReport report;
  std::vector<std::string> unsettled;  // bases whose claim still waits
  dos::TextCopy text;
  dos::FindData dta;
  const std::string claims = std::string("*") + kClaimExtension;
  for (int rc = dos::find_first(claims, 0, dta); rc == 0; rc = dos::find_next(dta)) {
    if (!own_match(dta) || settle_claim(dta.name)) continue;
    const GatherNames names(dta.name);
    unsettled.push_back(names.base);
    report.waiting.push_back(names.collection);
  }
  for (int rc = dos::find_first("*.$$$", 0, dta); rc == 0; rc = dos::find_next(dta)) {
    // One left by a deletion cut off would become a second copy of a collection.
    if (!own_match(dta) || std::strcmp(dta.name, kDeletionWorkFile) == 0) continue;
    const GatherNames names(dta.name);
    bool waits = false;
    for (const std::string& base : unsettled) waits = waits || base == names.base;
    if (waits) continue;  // its collection is named already
    switch (gather(dta.name, text)) {
      case Gathered::done:
        report.gathered.push_back(names.collection);
        break;
      case Gathered::blocked:
        report.waiting.push_back(names.collection);
        break;
      case Gathered::hidden_bytes:
        report.left_alone.push_back(names.collection);
        break;
    }
  }
  return report;
}

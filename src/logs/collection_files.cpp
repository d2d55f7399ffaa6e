#include "logs/collection_files.h"

#include <cstring>
#include <string>
#include <vector>

#include "logs/extraction_lines.h"
#include "platform/dos/codepage.h"
#include "platform/dos/dir_search.h"
#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/journal.h"
#include "platform/dos/own_files.h"
#include "platform/dos/text_copy.h"
#include "platform/dos/work_file.h"
#include "run_state/path_split.h"

namespace {

struct GatherNames {
  std::string base, collection, legacy_work;

  explicit GatherNames(const char* file_name) {
    char name[kPathNameSize];
    path_split(file_name, nullptr, nullptr, name, nullptr);
    base = name;
    collection = base + ".HIK";
    legacy_work = base + ".###";  // what the original program rewrote through
  }
};

enum class Gathered { done, waiting, hidden_bytes };

// Whether the last `size` bytes of `old` are the first `size` of `batch`:
// the original program had copied the batch already.
bool ends_with(dos::File& old, dos::File& batch, int64_t size) {
  if (old.seek(0, SEEK_END) != 0) return false;
  const int64_t old_size = old.tell();
  std::string a, b;
  const bool same = old_size >= size && read_bytes_at(old, old_size - size, static_cast<size_t>(size), a) &&
                    read_bytes_at(batch, 0, static_cast<size_t>(size), b) && a == b;
  return old.seek(0, SEEK_SET) == 0 && batch.seek(0, SEEK_SET) == 0 && same;
}

class Gathering {
 public:
  Gathering(const char* extraction_name, GatheringReport& report, dos::TextCopy& text)
      : extraction_(extraction_name), names_(extraction_name), report_(report), text_(text) {}

  Gathered gather() {
    dos::File batch;
    dos::FileIdentity batch_id;
    ExtractionLines lines;
    if (!batch.open(extraction_, "rb") || !batch.identity(batch_id) || !find_extraction_lines(batch, lines))
      return Gathered::waiting;
    if (lines.torn() && torn_line_hides_bytes(batch, lines)) return Gathered::hidden_bytes;

    // What the collection holds now: the collection, or the original's
    // work file where it was stopped before renaming it, or nothing yet.
    dos::FileIdentity old_id, legacy_id;
    const dos::Lookup collection = dos::look_up(names_.collection, &old_id);
    // A read-only collection is not rewritten, as it is not opened for writing.
    if (collection == dos::Lookup::failed ||
        (collection == dos::Lookup::found && dos::is_read_only(names_.collection)))
      return Gathered::waiting;
    const dos::Lookup legacy = dos::look_up(names_.legacy_work, &legacy_id);
    if (legacy == dos::Lookup::failed) return Gathered::waiting;
    const bool legacy_is_collection = collection == dos::Lookup::absent && legacy == dos::Lookup::found;
    if (collection == dos::Lookup::found && legacy == dos::Lookup::found) keep_legacy_work(legacy_id);

    dos::WorkFile work;
    if (!work.open(names_.collection, "wb")) return Gathered::waiting;
    if (collection == dos::Lookup::found) work.expect(old_id);
    else work.expect_absent();
    dos::TextCopyState state;
    bool ok = true;
    bool batch_copied_before = false;
    if (collection == dos::Lookup::found || legacy_is_collection) {
      dos::File old;
      const std::string& name = legacy_is_collection ? names_.legacy_work : names_.collection;
      if (!old.open(name, "rb")) return Gathered::waiting;  // there but unreadable: never replace it with less
      batch_copied_before = legacy_is_collection && ends_with(old, batch, lines.whole_end);
      ok = text_.copy(old, work.file(), state);
      old.close();
      if (ok && state.at_mark && dos::text_hides_bytes(name)) return Gathered::hidden_bytes;
    } else {
      ok = work.file().printf(dos::sj("【%s投句一覧】\r\n\r\n"), names_.base.c_str()) >= 0;
    }
    // A last line without its line end (edited by hand) gets one, so that
    // no haiku is ever glued to it.
    ok = ok && (state.last == '\n' || work.file().puts("\r\n") != EOF);
    if (ok && !batch_copied_before) {
      ok = text_.copy(batch, work.file(), state, lines.whole_end);
      if (ok && state.at_mark && dos::text_hides_bytes(extraction_)) return Gathered::hidden_bytes;
    }
    dos::FileIdentity work_id;
    if (!ok || !work.finish() || !dos::host_identity(work.own().host_path(), work_id)) return Gathered::waiting;

    // The cut-off line is kept for the user, never gathered.
    dos::OwnFile torn;
    if (lines.torn() && !save_torn_line(batch, lines, extraction_, torn)) return Gathered::waiting;
    batch.close();

    dos::Journal journal;
    journal.replace(work, names_.base);
    journal.remove(extraction_, batch_id);
    if (legacy_is_collection) journal.remove(names_.legacy_work, legacy_id);
    if (torn.made()) journal.keep(torn, names_.base);
    if (!journal.commit()) {
      torn.remove();
      return Gathered::waiting;
    }
    work.release();  // the journal has it now
    torn.forget();
    journal.apply(report_.kept);
    // The batch is in the collection once the rewrite has its name; what
    // the journal could not make yet, the next holder of the lock makes.
    // A collection changed meanwhile keeps the rewrite aside: the batch waits.
    dos::FileIdentity now;
    return dos::host_identity(work.target_host(), now) && now == work_id ? Gathered::done : Gathered::waiting;
  }

 private:
  // The original's work file beside a collection that exists: kept aside
  // unread, never written over or taken for the collection.
  void keep_legacy_work(const dos::FileIdentity& identity) {
    const std::string name = dos::keep_file_aside(names_.legacy_work, identity, names_.base);
    if (!name.empty()) report_.kept.push_back(name);
  }

  const char* extraction_;
  GatherNames names_;
  GatheringReport& report_;
  dos::TextCopy& text_;
};

}  // namespace

GatheringReport gather_extractions() {
  GatheringReport report;
  dos::FolderLock lock;
  if (lock.take("") == dos::FolderLock::State::busy) {
    report.busy = true;
    return report;
  }
  report.kept = lock.kept_aside();
  dos::TextCopy text;
  dos::FindData dta;
  int rc = dos::find_first("*.$$$", 0, dta);
  for (; rc == 0; rc = dos::find_next(dta)) {
    // A file found by its alias only is not an extraction file of the
    // program's, and the old deletion's work file would become a second
    // copy of a collection.
    if (!dta.own_name_matches || std::strcmp(dta.name, kDeletionWorkFile) == 0) continue;
    const GatherNames names(dta.name);
    switch (Gathering(dta.name, report, text).gather()) {
      case Gathered::done:
        report.gathered.push_back(names.collection);
        break;
      case Gathered::waiting:
        report.waiting.push_back(names.collection);
        break;
      case Gathered::hidden_bytes:
        report.left_alone.push_back(names.collection);
        break;
    }
  }
  report.unlisted = rc == dos::kFindReadFault;
  return report;
}

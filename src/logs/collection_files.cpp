#include "logs/collection_files.h"

#include <cstring>
#include <memory>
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

// Collections made ready before their renames are written down together:
// one journal, and so one round of syncs, for each batch of them.
constexpr size_t kCollectionsPerJournal = 64;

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

// One month: its collection rewritten with the batch in a work file, made
// ready for the journal that names the rename and the removal of the
// extraction file.
class Gathering {
 public:
  Gathering(const char* extraction_name, dos::TextCopy& text)
      : extraction_(extraction_name), names_(extraction_name), text_(text) {}

  const GatherNames& names() const { return names_; }
  // Files kept aside while the rewrite was made ready.
  const std::vector<std::string>& kept() const { return kept_; }

  // Gathered::done when the rewrite is ready for the journal.
  Gathered prepare() {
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

    dos::WorkFile& work = work_;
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
    if (!ok || !work.finish() || !dos::host_identity(work.own().host_path(), work_id_)) return Gathered::waiting;

    // The cut-off line is kept for the user, never gathered.
    if (lines.torn() && !save_torn_line(batch, lines, extraction_, torn_)) return Gathered::waiting;
    batch.close();
    batch_id_ = batch_id;
    legacy_is_collection_ = legacy_is_collection;
    legacy_id_ = legacy_id;
    return Gathered::done;
  }

  void write_steps(dos::Journal& journal) const {
    journal.replace(work_, names_.base);
    journal.remove(extraction_, batch_id_);
    if (legacy_is_collection_) journal.remove(names_.legacy_work, legacy_id_);
    if (torn_.made()) journal.keep(torn_, names_.base);
  }

  // The journal that names the steps is written: it has the files now.
  void bound() {
    work_.release();
    torn_.forget();
  }
  // It could not be: the month waits, and its files go.
  void unbound() { torn_.remove(); }

  // The batch is in the collection once the rewrite has its name; what the
  // journal could not make yet, the next holder of the lock makes. A
  // collection changed meanwhile keeps the rewrite aside: the batch waits.
  Gathered landed() const {
    dos::FileIdentity now;
    return dos::host_identity(work_.target_host(), now) && now == work_id_ ? Gathered::done : Gathered::waiting;
  }

 private:
  // The original's work file beside a collection that exists: kept aside
  // unread, never written over or taken for the collection.
  void keep_legacy_work(const dos::FileIdentity& identity) {
    const std::string name = dos::keep_file_aside(names_.legacy_work, identity, names_.base);
    if (!name.empty()) kept_.push_back(name);
  }

  std::string extraction_;  // the search's name moves on to the next file
  GatherNames names_;
  dos::TextCopy& text_;
  std::vector<std::string> kept_;
  dos::WorkFile work_;
  dos::FileIdentity work_id_, batch_id_, legacy_id_;
  bool legacy_is_collection_ = false;
  dos::OwnFile torn_;
};

// The months made ready, waiting for their journal, and what became of
// every month met, in the order met.
class GatheringRun {
 public:
  explicit GatheringRun(GatheringReport& report) : report_(report) {}

  void gather(const char* extraction_name, dos::TextCopy& text) {
    auto month = std::make_unique<Gathering>(extraction_name, text);
    const Gathered prepared = month->prepare();
    // What a month kept aside is told after what the months before it
    // kept, as when each month had a journal of its own.
    if (!month->kept().empty()) {
      write_journal();
      report_.kept.insert(report_.kept.end(), month->kept().begin(), month->kept().end());
    }
    met_.push_back({month->names().collection, prepared});
    if (prepared != Gathered::done) return;
    ready_.push_back({std::move(month), met_.size() - 1});
    if (ready_.size() == kCollectionsPerJournal) write_journal();
  }

  // The months still waiting for a journal get one; then the report.
  void finish() {
    write_journal();
    for (const auto& [collection, outcome] : met_) {
      switch (outcome) {
        case Gathered::done:
          report_.gathered.push_back(collection);
          break;
        case Gathered::waiting:
          report_.waiting.push_back(collection);
          break;
        case Gathered::hidden_bytes:
          report_.left_alone.push_back(collection);
          break;
      }
    }
  }

 private:
  void write_journal() {
    if (ready_.empty()) return;
    dos::Journal journal;
    for (const Ready& r : ready_) r.month->write_steps(journal);
    if (journal.commit()) {
      for (const Ready& r : ready_) r.month->bound();
      journal.apply(report_.kept);
      for (const Ready& r : ready_) met_[r.met].second = r.month->landed();
    } else {
      for (const Ready& r : ready_) {
        r.month->unbound();
        met_[r.met].second = Gathered::waiting;
      }
    }
    ready_.clear();
  }

  struct Ready {
    std::unique_ptr<Gathering> month;
    size_t met;
  };
  GatheringReport& report_;
  std::vector<std::pair<std::string, Gathered>> met_;
  std::vector<Ready> ready_;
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
  GatheringRun run(report);
  dos::FindData dta;
  int rc = dos::find_first("*.$$$", 0, dta);
  for (; rc == 0; rc = dos::find_next(dta)) {
    // A file found by its alias only is not an extraction file of the
    // program's, and the old deletion's work file would become a second
    // copy of a collection.
    if (!dta.own_name_matches || std::strcmp(dta.name, kDeletionWorkFile) == 0) continue;
    run.gather(dta.name, text);
  }
  run.finish();
  report.unlisted = rc == dos::kFindReadFault;
  return report;
}

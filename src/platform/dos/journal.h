// A folder's redo journal, the way a database keeps one: the renames and
// removals that together make one change are written down, synced and
// named before the first of them is made. A run cut off among them leaves
// the journal behind, and whoever next takes the folder's lock makes the
// rest (folder_lock.h), so the change is made whole or, when cut off
// before the journal was named, not at all.
//
// A journal is a file of the folder, so it is read as outside input: its
// steps name entries of its own folder and own files beside them (or
// beside what a linked entry leads to) and nothing else, and each is made
// only while the file is still the one the journal meant. A step that
// names anything else is not made, and neither are the removals after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/file_identity.h"
#include "platform/dos/own_files.h"
#include "platform/dos/work_file.h"

namespace dos {

class Journal {
 public:
  // The journal of DOS directory `dos_dir` ("" for the current one), the
  // folder whose lock the caller holds.
  explicit Journal(std::string_view dos_dir = "");

  // A finished work file takes its target's name while the target is the
  // one it expects. When it is not, the work is kept aside beside base
  // name `keep_base` (a name without extension, in the folder) and the
  // steps that follow, up to the next rename, are not made: what they
  // would take away has not landed.
  void replace(const WorkFile& work, std::string_view keep_base);
  // An own file takes DOS name `target`, which must still be absent; kept
  // aside like a work file when it is not.
  void place(const OwnFile& own, std::string_view target, std::string_view keep_base);
  // Removes the file of DOS path `path` (in the folder) while it is still
  // the file `expected` says.
  void remove(std::string_view path, const FileIdentity& expected);
  // Removes an own file of the folder.
  void remove(const OwnFile& own);
  // Keeps an own file of the folder aside beside `keep_base`: a free DOS
  // name for something the user is to see.
  void keep(const OwnFile& own, std::string_view keep_base);

  // Writes the journal, syncs it and gives it its name: from here on the
  // steps are bound to be made. False (nothing bound) when it cannot be,
  // or when a step named a file the journal may not name.
  bool commit();
  // Makes the steps, then removes the journal. False when a step could not
  // be made: the journal stays for the next holder of the lock. The DOS
  // names of files kept aside are added to `kept`.
  bool apply(std::vector<std::string>& kept);

 private:
  void rename(std::string_view target, const std::string& own_path, const std::optional<FileIdentity>& expected,
              std::string_view keep_base);
  // The entry of the folder a DOS path names; empty when it is none.
  std::string entry_of(std::string_view dos_path) const;

  std::string dir_;
  std::string text_;
  bool refused_ = false;  // a step named what the journal may not name
};

// Makes the steps of a journal that a cut-off run left in `host_dir`;
// false when one could not be made (the journal stays).
bool recover_journal(const std::string& host_dir, std::vector<std::string>& kept);

}  // namespace dos

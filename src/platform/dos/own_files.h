// The program's own files beside the user's: work files, staged lines, a
// folder's lock and journal. Their host names begin with ".veldor-": the
// DOS view hides them, no DOS name reaches them and no program before made
// them, so no file of the user's is ever taken for one. A made one is
// created exclusively and is named for its host and process, so one left
// by a process that is gone is known as such and removed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/dos/file_identity.h"
#include "platform/dos/paths.h"

namespace dos {

// The prefix of every own file's host name.
inline constexpr std::string_view kOwnPrefix = ".veldor-";

class OwnFile {
 public:
  // Makes a new own file in host directory `host_dir`, exclusively, and
  // opens `file` on it ("w" or "wb"). False when it cannot be made.
  bool create(const std::string& host_dir, File& file, const char* mode);
  // The same in the folder of the file DOS path `beside` names (links
  // followed), the file it is made for.
  bool create_beside(std::string_view beside, File& file, const char* mode);
  // Opens the file made again ("ab" to go on writing, "rb" to read).
  bool open(File& file, const char* mode) const;
  // Cuts the file made back to its first `size` bytes: what a failed
  // write left of its last piece goes.
  bool cut(int64_t size) const;
  bool made() const { return !host_.empty(); }
  const std::string& host_path() const { return host_; }
  // Removes the file made; nothing happens when there is none.
  void remove();
  // Forgets the file without removing it: it has taken another name.
  void forget() { host_.clear(); }

 private:
  std::string host_;
};

// Renames host file `from` over `to` in one step; false when the host
// refuses (or the fault seam makes it).
bool host_replace(const std::string& from, const std::string& to);
// Renames `from` to `to` only while no entry `to` exists.
bool host_place(const std::string& from, const std::string& to);
// Removes a host file; true when it is gone.
bool host_remove(const std::string& path);
bool sync_host_directory(const std::string& host_dir);

// Gives host file `from` a free DOS name beside the DOS path `base` (a
// path without extension): base.KEP, else base.KP1 ... base.KP9, then
// base.K10 ... base.K99, never one an entry has. The DOS name given, or
// empty when none could be.
std::string keep_aside(const std::string& from, std::string_view base);
// The same in host directory `host_dir`, `base` a name without folder: what
// a folder's journal keeps goes to that folder, whatever the current one.
std::string keep_aside_in(const std::string& from, const std::string& host_dir, std::string_view base);

// Gives the file of DOS path `path` a free name beside `base` the same way,
// while it is still the file `expected` says. The name given, or empty.
std::string keep_file_aside(std::string_view path, const FileIdentity& expected, std::string_view base);

// Removes the own files of host directory `host_dir` made by processes of
// this host that are gone.
void remove_stale_own_files(const std::string& host_dir);

// This host's name, and the process's id.
const std::string& this_host();
long this_process();

}  // namespace dos

// Whether a file is there, and which file it is: a rewrite checks that the
// file it read is still the one it replaces, and only "no such file" ever
// counts as absent; any other failure to look is a failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct stat;

namespace dos {

// One file as the host knows it, links followed: the same identity means
// the same file with the same size and modification time.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class Lookup {
  found,   // a plain file (or a link to one)
  absent,  // no entry of that name: a file of it may be made
  failed,  // the host could not tell, or the entry is no plain file
};

// Looks the DOS path up; `identity` (may be null) gets the file's identity
// when found.
Lookup look_up(std::string_view dos_path, FileIdentity* identity = nullptr);

// The identity in what stat or fstat gave.
FileIdentity identity_of(const struct stat& st);

// A plain file no one may write (no write bit for anyone): never opened
// for writing, never replaced.
bool is_read_only(std::string_view dos_path);

// The identity of a host file, links followed; false when it is not there
// or cannot be looked at.
bool host_identity(const std::string& host_path, FileIdentity& identity);

// The host file a DOS path names with its links followed: where a rewrite
// of it must go, so that a linked file is rewritten, not the link. For a
// name not there yet, the host name it would be made under. Empty when the
// path cannot be resolved.
std::string final_host_path(std::string_view dos_path);
// The same for a host path.
std::string final_of_host(const std::string& host_path);

}  // namespace dos

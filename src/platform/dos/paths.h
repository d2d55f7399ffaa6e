// DOS path names (CP932 bytes, backslashes, 8.3 names) on the host tree.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// Splits a DOS path at its separators: '\' (and '/') bytes that are not the
// trail byte of a two-byte character.
std::vector<std::string> split_dos_path(std::string_view path);

// ASCII letters upper-cased; both bytes of a two-byte character untouched.
std::string dos_upper(std::string_view name);

// True when `cp932_name` is a valid 8.3 DOS file name as it stands.
bool is_valid_83(std::string_view cp932_name);

// The 8.3 form of a host name (CP932, ASCII upper-cased) when it has one
// of its own; others are known by an alias.
std::optional<std::string> plain_dos_name(const std::string& host_name);

// The DOS names of the entries of one host directory: each host name shown
// as its CP932 8.3 form (ASCII upper-cased) or given a stable ~N alias.
struct DirName {
  std::string host;   // host name (UTF-8)
  std::string dos;    // DOS name (CP932 bytes, 8.3)
  std::string plain;  // the host name's own 8.3 form; empty when it has none
};
// In host byte order, found by host name.
struct ByHostName {
  using is_transparent = void;
  bool operator()(const DirName& a, const DirName& b) const { return a.host < b.host; }
  bool operator()(const DirName& a, std::string_view b) const { return a.host < b; }
  bool operator()(std::string_view a, const DirName& b) const { return a < b.host; }
};
using DirNames = std::set<DirName, ByHostName>;
// "." and ".." left out. Empty when the directory cannot
// be read; then `failed`, when given, tells a folder there but unreadable
// (or read only in part) from one that is not there. A name once given to
// an entry stays with it for the whole run. The listing is valid until the
// next call.
const DirNames& dos_names_of(const std::string& host_dir, bool* failed = nullptr);
// How many listings have failed so far in the run: a path that does not
// resolve while the count moves met a folder that could not be read.
uint64_t listings_failed();
// How many listings have been read so far in the run.
uint64_t listings_made();
// The program itself made, removed or renamed this host entry. Where the
// folder is watched and nobody else changed it meanwhile, its listing
// follows the change in place; else it is made anew next time.
void entry_made(const std::string& host_entry);
void entry_removed(const std::string& host_entry);
void entry_moved(const std::string& from, const std::string& to);
// This host entry may have changed in a way not known (a step that
// failed): the listing of its directory is made anew next time.
void directory_changed(const std::string& host_entry);
// The DOS name of one entry of a host directory (computed on its own when
// the directory cannot be listed).
std::string dos_name_of(const std::string& host_dir, const std::string& host_name);

// A DOS path taken apart: the drive (1 for A:) and the components below its
// root, with "." and ".." resolved against the current directory.
struct DosPath {
  int drive = 0;
  std::vector<std::string> parts;
};
std::optional<DosPath> parse_dos_path(std::string_view path);

// Full DOS path (drive letter, colon, backslash, components) of a DOS path
// given relative to the current drive and directory, with "." and ".."
// resolved. std::nullopt when the drive does not exist.
std::optional<std::string> dos_full_path(std::string_view path);

// A host directory and a name in it, as one host path.
std::string join_host(const std::string& dir, std::string_view name);
// The host directory holding a host path.
std::string host_directory(const std::string& host_path);

// Resolves a DOS path to a host path. Each existing component is matched in
// its host directory: exact, then case-insensitive, then alias. With
// `for_create`, a last component that does not exist is converted from its
// own bytes to UTF-8. std::nullopt when it cannot be resolved (missing
// directory, drive not ready, a name that cannot be converted).
std::optional<std::string> host_path(std::string_view dos_path, bool for_create = false);
// The host path of the entry DOS name `dos_name` (one component) in host
// directory `host_dir`, as host_path resolves each component.
std::optional<std::string> host_entry_path(const std::string& host_dir, std::string_view dos_name,
                                           bool for_create = false);

}  // namespace dos

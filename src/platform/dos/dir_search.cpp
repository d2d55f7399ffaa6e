/*
 * Answers DOS directory searches from host folders. find_first splits the pattern into a folder
 * and a name part, looks at the folder's entries in one go, keeps those whose name and attributes
 * match, sorts them and stores the whole result in the caller's FindData. find_next then hands
 * them out one by one without going back to the disk, so changes made to the folder during a
 * search do not show. Names and patterns are compared in the padded 11-byte form of a directory
 * entry.
 */
#include "platform/dos/dir_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

#include "platform/dos/codepage.h"
#include "platform/dos/fault_seam.h"
#include "platform/dos/paths.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"

namespace dos {

namespace {

constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrNoMoreFiles = 18;

// An 8.3 name or pattern as the 11 bytes of a directory entry: base padded
// to 8, extension to 3, '*' filling its part with '?'.
std::optional<std::string> fcb_form(std::string_view name, bool pattern) {
  std::string_view base = name, ext;
  // The two dot entries stay whole in the base part; split at the dot, "." would become two empty
  // parts.
  if (name != "." && name != "..") {
    size_t dot = name.find('.');  // '.' is never a trail byte
    if (dot != std::string_view::npos) {
      base = name.substr(0, dot);
      ext = name.substr(dot + 1);
    }
  }
  std::string out;
  auto put = [&](std::string_view part, size_t width) {
    size_t start = out.size();
    for (size_t i = 0; i < part.size() && out.size() - start < width; ++i) {
      if (pattern && part[i] == '*') break;
      out.push_back(part[i]);
    }
    bool star = pattern && part.find('*') != std::string_view::npos &&
                out.size() - start < width;
    // A name too long for its part has no 11-byte form and so matches nothing, while a pattern is
    // merely cut to the width.
    if (!pattern && part.size() > width) return false;
    out.append(width - (out.size() - start), star ? '?' : ' ');
    return true;
  };
  if (!put(base, 8) || !put(ext, 3)) return std::nullopt;
  return out;
}

// DOS packed date and time of a host time stamp (local time).
void pack_time(time_t t, FindData& f) {
  std::tm tm{};
  localtime_r(&t, &tm);
  int year = tm.tm_year + 1900;
  // The seven year bits count from 1980, so years outside 1980 to 2107 are pinned to the first or
  // last moment the format holds.
  if (year < 1980) {
    f.date = (0 << 9) | (1 << 5) | 1;
    f.time = 0;
    return;
  }
  if (year > 2107) {
    f.date = static_cast<uint16_t>((127 << 9) | (12 << 5) | 31);
    f.time = static_cast<uint16_t>((23 << 11) | (59 << 5) | 29);
    return;
  }
  // Seconds are kept in steps of two: 17 May 2024, 13:45:31 gives the date (44 << 9) | (5 << 5) |
  // 17 = 22705 and stores 15 for the seconds.
  f.date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  f.time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

bool is_hidden_name(const std::string& host) { return !host.empty() && host[0] == '.'; }

// A file is read-only when we cannot write it, or nobody may.
bool writable(const std::string& path, const struct stat& st) {
  return (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

FindData entry(const std::string& dos_name, uint8_t attr, const struct stat& st) {
  FindData f;
  f.attr = attr;
  pack_time(st.st_mtime, f);
  if (!(attr & kAttrDirectory))
    f.size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  std::memcpy(f.name, dos_name.data(), std::min(dos_name.size(), sizeof f.name - 1));
  return f;
}

// DOS returns an entry when its hidden, system and directory bits are all
// among those asked for.
bool attributes_match(uint8_t entry_attr, uint8_t wanted) {
  // Read-only and archive bits never exclude an entry. A hidden directory (0x12) asked for with
  // 0x10 leaves 0x02 over and is rejected.
  uint8_t special = entry_attr & (kAttrHidden | kAttrSystem | kAttrDirectory);
  return (special & ~wanted) == 0;
}

// Copies the visible fields one by one because `f` lies in dta.pending_: assigning the whole
// struct would overwrite the search state and the list being read.
void copy_out(FindData& dta, const FindData& f) {
  dta.attr = f.attr;
  dta.time = f.time;
  dta.date = f.date;
  dta.size = f.size;
  dta.own_name_matches = f.own_name_matches;
  std::memcpy(dta.name, f.name, sizeof dta.name);
}

}  // namespace

// Compares byte by byte after upper-casing both sides. A '?' also matches the padding, so "A?.TXT"
// finds "A.TXT", and "*.*" finds names without an extension too.
bool wildcard_match(std::string_view pattern, std::string_view name) {
  auto p = fcb_form(dos_upper(pattern), true);
  auto n = fcb_form(dos_upper(name), false);
  if (!p || !n) return false;
  for (size_t i = 0; i < 11; ++i)
    if ((*p)[i] != '?' && (*p)[i] != (*n)[i]) return false;
  return true;
}

int find_first(std::string_view pattern, uint8_t attributes, FindData& dta) {
  pc98::machine().tick();
  dta.pending_.clear();
  dta.next_ = 0;
  dta.missed_ = false;
  pattern = pattern.substr(0, pattern.find('\0'));

  // The last component is the name pattern; the rest names the directory.
  size_t name_start =
      pattern.size() >= 2 && std::isalpha(static_cast<unsigned char>(pattern[0])) && pattern[1] == ':' ? 2 : 0;
  // Steps by whole Shift-JIS characters, since the trail byte of a two-byte character can equal a
  // backslash. "C:\DATA\*.KRC" ends with name_start at 8.
  for (size_t i = 0; i < pattern.size();) {
    size_t len = pc98::sjis_char_length(pattern, i);
    if (len == 1 && (pattern[i] == '\\' || pattern[i] == '/')) name_start = i + 1;
    i += len;
  }
  std::string_view dir = pattern.substr(0, name_start);
  std::string_view name_pattern = pattern.substr(name_start);
  if (name_pattern.empty()) return kErrFileNotFound;

  // A rise in this count while the path is resolved means that some folder could not be listed, so
  // a path that was not found is reported as a read fault.
  const uint64_t failed_before = listings_failed();
  auto parsed = parse_dos_path(dir);
  auto host_dir = host_path(dir);
  struct stat dst {};
  const bool there = parsed && host_dir && ::stat(host_dir->c_str(), &dst) == 0;
  if (!there && host_dir && errno != ENOENT && errno != ENOTDIR) return kFindReadFault;
  if (!there || !S_ISDIR(dst.st_mode))
    return listings_failed() != failed_before ? kFindReadFault : kErrPathNotFound;

  std::vector<FindData> found;
  if (!parsed->parts.empty() && (attributes & kAttrDirectory)) {
    struct stat parent {};
    std::string parent_path = *host_dir + "/..";
    if (::stat(parent_path.c_str(), &parent) != 0) parent = dst;
    if (wildcard_match(name_pattern, ".")) found.push_back(entry(".", kAttrDirectory, dst));
    if (wildcard_match(name_pattern, "..")) found.push_back(entry("..", kAttrDirectory, parent));
  }
  // Marks where the ordinary entries start, so that the sort below leaves "." and ".." in front.
  size_t dots = found.size();
  bool unreadable = false;
  const DirNames& names = dos_names_of(*host_dir, &unreadable);
  if (unreadable) return kFindReadFault;
  bool missed = false;
  for (const DirName& n : names) {
    if (!wildcard_match(name_pattern, n.dos)) continue;
    std::string path = (*host_dir == "/" ? "" : *host_dir) + "/" + n.host;
    struct stat st {};
    const int looked = disk_step_fails(DiskStep::look) ? EIO : ::stat(path.c_str(), &st) == 0 ? 0 : errno;
    if (looked != 0) {
      // A dangling link is no entry; one that cannot be looked at is missed.
      missed = missed || (looked != ENOENT && looked != ELOOP);
      continue;
    }
    uint8_t attr;
    if (S_ISDIR(st.st_mode)) {
      attr = kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
      attr = kAttrArchive;
      if (!writable(path, st)) attr |= kAttrReadOnly;
    } else {
      continue;  // sockets, devices, pipes
    }
    if (is_hidden_name(n.host)) attr |= kAttrHidden;
    if (!attributes_match(attr, attributes)) continue;
    found.push_back(entry(n.dos, attr, st));
    // The dot entries above keep the default true; an entry here gets true only if its `plain`
    // name is present and matches as well.
    found.back().own_name_matches = !n.plain.empty() && wildcard_match(name_pattern, n.plain);
  }
  // The host lists a folder in no fixed order. strcmp compares unsigned bytes, so names beginning
  // with a two-byte character come after ASCII ones.
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(dots), found.end(),
            [](const FindData& a, const FindData& b) { return std::strcmp(a.name, b.name) < 0; });
  if (found.empty()) return missed ? kFindReadFault : kErrFileNotFound;
  dta.pending_ = std::move(found);
  dta.missed_ = missed;
  return find_next(dta);
}

// The path goes through the pattern search, so wildcards count as well. A path ending in a
// separator, such as "C:\", has no name part and gives false, as does a folder that cannot be
// read.
bool entry_exists(std::string_view dos_path) {
  FindData dta;
  return find_first(dos_path, kAttrHidden | kAttrSystem | kAttrDirectory, dta) == 0;
}

// At the end the list is freed and the index reset, while missed_ stays, so further calls keep
// returning the same end code.
int find_next(FindData& dta) {
  if (dta.next_ >= dta.pending_.size()) {
    dta.pending_.clear();
    dta.pending_.shrink_to_fit();
    dta.next_ = 0;
    return dta.missed_ ? kFindReadFault : kErrNoMoreFiles;
  }
  copy_out(dta, dta.pending_[dta.next_++]);
  return 0;
}

}  // namespace dos

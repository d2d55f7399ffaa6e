// DOS path names on the host tree (paths.h). The file in order:
//   name pieces   bytes a name may hold, aliases made from host names
//   components    one DOS component matched in a host directory
//   8.3 names     paths split, names upper-cased, 8.3 forms
//   listings      what is known of a host directory, listed anew on change
//   lookups       host names known missing, changes made, one entry's name
//   paths         a DOS path taken apart, made full, led to its host path
#include "platform/dos/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/dos/fault_seam.h"
#include "platform/sjis_cells.h"

namespace dos {

namespace {

// --- name pieces ---

bool is_separator(char c) { return c == '\\' || c == '/'; }

// A single-byte character that may stand in a DOS file name.
bool name_byte_ok(unsigned char b) {
  if (b <= 0x20 || b == 0x7F) return false;
  if (std::strchr("\"*+,./:;<=>?[\\]|", b)) return false;
  return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}

// Cuts `s` to at most `max` bytes without splitting a two-byte character.
std::string cut(const std::string& s, size_t max) {
  size_t i = 0;
  while (i < s.size()) {
    size_t len = pc98::sjis_char_length(s, i);
    if (i + len > max) break;
    i += len;
  }
  return s.substr(0, i);
}

// A name part cleaned for an alias: spaces and dots dropped, bad characters
// as '_', ASCII letters upper-cased.
std::string alias_part(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t len = pc98::sjis_char_length(s, i);
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (len == 2) {
      out.append(s.substr(i, 2));
    } else if (b == ' ' || b == '.') {
      // dropped
    } else if (name_byte_ok(b)) {
      out.push_back(static_cast<char>(std::toupper(b)));
    } else {
      out.push_back('_');
    }
    i += len;
  }
  return out;
}

struct AliasStem {
  std::string base, ext;
};

AliasStem alias_stem(const std::string& host_name) {
  std::string cp = utf8_to_cp932_lossy(host_name, '_');
  size_t start = cp.find_first_not_of('.');
  std::string_view name = start == std::string::npos ? std::string_view()
                                                     : std::string_view(cp).substr(start);
  // '.' is never a trail byte, so a plain byte search is safe here.
  size_t dot = name.rfind('.');
  AliasStem stem;
  stem.base = alias_part(name.substr(0, dot));
  if (dot != std::string_view::npos) stem.ext = cut(alias_part(name.substr(dot + 1)), 3);
  // Appended, not assigned: GCC 12 at -O3 sees a false overlap (-Wrestrict)
  // in the string assignment from a literal.
  if (stem.base.empty()) stem.base.push_back('_');
  return stem;
}

std::string alias_name(const AliasStem& stem, int n) {
  std::string tail(1, '~');
  tail += std::to_string(n);  // not "~" + ...: the same false -Wrestrict
  std::string name = cut(stem.base, 8 - tail.size()) + tail;
  if (!stem.ext.empty()) name += "." + stem.ext;
  return name;
}

bool host_entry_exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A component the program may look up or create: no wildcard, drive colon or
// control byte among its single-byte characters.
bool component_ok(std::string_view comp) {
  if (comp.empty()) return false;
  for (size_t i = 0; i < comp.size();) {
    size_t len = pc98::sjis_char_length(comp, i);
    unsigned char b = static_cast<unsigned char>(comp[i]);
    if (len == 1 && (b < 0x20 || b == '*' || b == '?' || b == ':' || is_separator(comp[i])))
      return false;
    i += len;
  }
  return true;
}

std::string ascii_lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// --- components ---

// The entries of host directory `dir` when none is named `host_name`;
// nullptr when one is.
const std::vector<DirName>* names_without(const std::string& dir, const std::string& host_name);

// The host name of DOS component `comp` in host directory `dir`: exact, then
// case-insensitive, then alias.
std::optional<std::string> resolve_component(const std::string& dir, std::string_view comp) {
  if (!component_ok(comp)) return std::nullopt;
  auto utf8 = cp932_to_utf8(comp);
  const std::vector<DirName>* listed = utf8 ? names_without(dir, *utf8) : &dos_names_of(dir);
  if (!listed) return *utf8;
  const std::vector<DirName>& names = *listed;
  std::string upper = dos_upper(comp);
  // Case-insensitive: a host name whose 8.3 form this is, the one listed by
  // it first. An entry that kept an alias from earlier is still found.
  const DirName* folded = nullptr;
  for (const DirName& n : names) {
    if (folded && folded->dos == upper) break;
    if (n.plain == upper && (!folded || n.dos == upper)) folded = &n;
  }
  if (folded) return folded->host;
  for (const DirName& n : names)
    if (n.dos == upper) return n.host;
  // A directory we may pass through but not list: try the usual host spelling.
  if (names.empty() && utf8) {
    std::string lower = ascii_lower(*utf8);
    if (host_entry_exists(join_host(dir, lower))) return lower;
  }
  return std::nullopt;
}

// The name after the last separator (or drive colon) of a DOS path: what a
// create would make. "" when the path ends at a separator.
std::string_view last_raw_component(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  size_t start =
      path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' ? 2 : 0;
  for (size_t i = start; i < path.size();) {
    size_t len = pc98::sjis_char_length(path, i);
    if (len == 1 && is_separator(path[i])) start = i + 1;
    i += len;
  }
  return path.substr(start);
}

}  // namespace

// --- 8.3 names ---

std::vector<std::string> split_dos_path(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size();) {
    size_t len = pc98::sjis_char_length(path, i);
    if (len == 1 && is_separator(path[i])) {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current.append(path.substr(i, len));
    }
    i += len;
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size();) {
    size_t len = pc98::sjis_char_length(out, i);
    if (len == 1 && out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    i += len;
  }
  return out;
}

bool is_valid_83(std::string_view name) {
  if (name.empty()) return false;
  size_t base = 0, ext = 0;
  bool dot = false;
  for (size_t i = 0; i < name.size();) {
    size_t len = pc98::sjis_char_length(name, i);
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (len == 1 && b == '.') {
      if (dot || base == 0) return false;
      dot = true;
    } else {
      if (len == 1 && !name_byte_ok(b)) return false;
      (dot ? ext : base) += len;
    }
    i += len;
  }
  return base <= 8 && ext <= 3 && (!dot || ext > 0);
}

std::optional<std::string> plain_dos_name(const std::string& host_name) {
  auto cp = utf8_to_cp932(host_name);
  if (!cp || !is_valid_83(*cp)) return std::nullopt;
  return dos_upper(*cp);
}

// --- listings ---

namespace {

// What is known of one host directory.
struct DirState {
  // The names given by the last listing that found any entry, in host
  // order, and the DOS names among them.
  std::vector<DirName> names;
  std::unordered_set<std::string> taken;
  // The last listing is taken again while the directory's modification
  // time stays and the program has not changed the directory itself: a
  // name resolved or a search made over and over costs no new listing.
  bool current = false;
  bool found_nothing = false;
  timespec mtime{};
  // Listed so soon after a change that a further change might not move
  // the modification time (its clock is coarse): never taken again.
  bool racy = false;
  // Names looked up and not there while this listing was current and not
  // racy: as long as it is taken again they are not there still, for an
  // entry that came would have moved the modification time.
  std::vector<std::string> missing;
  // Which listing of the run this is (0 before the first).
  uint64_t listing = 0;
};

constexpr size_t kMissingNamesKept = 16;

constexpr int64_t kRacyNanoseconds = 50'000'000;

int64_t nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// The listings of the run that could not be read (listings_failed).
uint64_t failed_listings = 0;

std::unordered_map<std::string, DirState>& directories() {
  static std::unordered_map<std::string, DirState> known;
  return known;
}

// Lists the directory anew. Names given earlier in the run stay: a listing
// shown a moment ago must still lead to the same files when other entries
// come and go. Of the entries new to it, those that are 8.3 already keep
// that name (the first in host order keeps a name that several spellings
// share), then the others get aliases. A directory is mostly listed again
// after a change of one or two entries, so only those are worked out: the
// others keep their names, host names and 8.3 forms as they stand.
// False when the directory could not be read to its end: the names given
// before stay as they were.
bool list_directory(const std::string& host_dir, DirState& state) {
  state.missing.clear();
  // The host names one after another, each with its NUL; looked at in
  // place, so that only the names new to the listing are copied.
  std::string bytes;
  std::vector<size_t> starts;
  starts.reserve(state.names.size() + 8);
  if (disk_step_fails(DiskStep::list)) return false;
  DIR* d = ::opendir(host_dir.c_str());
  if (!d) {
    // A folder the user may not read lists as empty, as one gone does.
    if (errno != EACCES && errno != ENOENT && errno != ENOTDIR) return false;
    state.found_nothing = true;
    return true;
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) break;
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    starts.push_back(bytes.size());
    bytes.append(e->d_name, std::strlen(e->d_name) + 1);
  }
  const bool read_whole = errno == 0;
  ::closedir(d);
  if (!read_whole) return false;
  state.found_nothing = starts.empty();
  if (starts.empty()) return true;  // the names given stay for when it is read again
  std::vector<std::string_view> hosts;
  hosts.reserve(starts.size());
  for (size_t start : starts) hosts.emplace_back(bytes.data() + start);
  std::sort(hosts.begin(), hosts.end());

  std::vector<DirName> names;
  names.reserve(hosts.size());
  std::vector<size_t> fresh;  // entries new to the listing
  auto old = state.names.begin();
  const auto old_end = state.names.end();
  for (std::string_view host : hosts) {
    for (; old != old_end && std::string_view(old->host) < host; ++old) state.taken.erase(old->dos);  // gone
    if (old != old_end && old->host == host) {
      names.push_back(std::move(*old++));
      continue;
    }
    fresh.push_back(names.size());
    std::string name(host);
    std::string plain = plain_dos_name(name).value_or("");
    names.push_back({std::move(name), std::string(), std::move(plain)});
  }
  for (; old != old_end; ++old) state.taken.erase(old->dos);
  for (size_t i : fresh) {
    DirName& n = names[i];
    if (!n.plain.empty() && state.taken.insert(n.plain).second) n.dos = n.plain;
  }
  // An alias keeps at most six bytes of its stem's base, so the stems that
  // share those and the extension share every alias. Names are only taken
  // during this pass: the numbers found taken stay taken, and the next try
  // starts after them.
  std::unordered_map<std::string, int> next_number;
  for (size_t i : fresh) {
    DirName& n = names[i];
    if (!n.dos.empty()) continue;
    AliasStem stem = alias_stem(n.host);
    int& k = next_number[cut(stem.base, 6) + '\0' + stem.ext];
    for (k = std::max(k, 1);; ++k) {
      std::string alias = alias_name(stem, k);
      if (state.taken.insert(alias).second) {
        n.dos = std::move(alias);
        ++k;
        break;
      }
    }
  }
  state.names = std::move(names);
  return true;
}

}  // namespace

uint64_t listings_failed() { return failed_listings; }

const std::vector<DirName>& dos_names_of(const std::string& host_dir, bool* failed) {
  if (failed) *failed = false;
  static const std::vector<DirName> none;
  auto& dirs = directories();
  struct stat st {};
  if (::stat(host_dir.c_str(), &st) != 0) {
    if (auto it = dirs.find(host_dir); it != dirs.end()) it->second.current = false;
    return none;
  }
  DirState& state = dirs[host_dir];
  if (!state.current || state.racy || nanoseconds(state.mtime) != nanoseconds(st.st_mtim)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    static uint64_t listings = 0;
    if (!list_directory(host_dir, state)) {
      state.current = false;  // read anew next time
      ++failed_listings;
      if (failed) *failed = true;
      return none;
    }
    state.listing = ++listings;
    state.current = true;
    state.mtime = st.st_mtim;
    state.racy = nanoseconds(now) - nanoseconds(st.st_mtim) < kRacyNanoseconds;
  }
  return state.found_nothing ? none : state.names;
}

// --- lookups ---

namespace {

bool is_missing(const DirState& state, const std::string& host_name) {
  return std::find(state.missing.begin(), state.missing.end(), host_name) != state.missing.end();
}

// Most lookups pass through the same directories, whose DOS names are
// rarely their host spellings. A spelling found missing while the listing
// stays current is missing still: the check of the listing serves for both.
const std::vector<DirName>* names_without(const std::string& dir, const std::string& host_name) {
  auto& dirs = directories();
  auto state = [&]() -> DirState* {
    auto it = dirs.find(dir);
    return it != dirs.end() ? &it->second : nullptr;
  };
  if (DirState* known = state(); known && known->current && is_missing(*known, host_name)) {
    const std::vector<DirName>& names = dos_names_of(dir);
    if (known->current && is_missing(*known, host_name)) return &names;  // not listed anew
  }
  // The listing must have stood from before the look until after it: one
  // taken after the look may hold an entry that came in between.
  const DirState* before = state();
  const uint64_t listing = before && before->current ? before->listing : 0;
  const std::string path = join_host(dir, host_name);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return nullptr;
  // Only a name that is not there stays so; one the directory's permissions
  // keep from being looked at may come with no change to its entries.
  const bool absent = errno == ENOENT;
  const std::vector<DirName>& names = dos_names_of(dir);
  DirState* listed = state();
  if (absent && listed && listed->current && !listed->racy && listing != 0 && listed->listing == listing &&
      listed->missing.size() < kMissingNamesKept)
    listed->missing.push_back(host_name);
  return &names;
}

}  // namespace

void directory_changed(const std::string& host_entry) {
  const size_t slash = host_entry.rfind('/');
  if (slash == std::string::npos) return;
  auto& dirs = directories();
  auto it = dirs.find(slash == 0 ? std::string("/") : host_entry.substr(0, slash));
  if (it != dirs.end()) it->second.current = false;
}

std::string dos_name_of(const std::string& host_dir, const std::string& host_name) {
  for (const DirName& n : dos_names_of(host_dir))
    if (n.host == host_name) return n.dos;
  if (auto plain = plain_dos_name(host_name)) return *plain;
  return alias_name(alias_stem(host_name), 1);
}

// --- paths ---

std::string join_host(const std::string& dir, std::string_view name) {
  return (dir == "/" ? std::string("/") : dir + "/") + std::string(name);
}

std::string host_directory(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : host_path.substr(0, slash);
}

std::optional<DosPath> parse_dos_path(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  DosPath result;
  if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    result.drive = std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1;
    path.remove_prefix(2);
  } else {
    result.drive = current_drive_number();
  }
  if (!drive_exists(result.drive)) return std::nullopt;
  if (path.empty() || !is_separator(path[0])) result.parts = split_dos_path(drive_directory(result.drive));
  for (std::string& comp : split_dos_path(path)) {
    if (comp == ".") continue;
    if (comp == "..") {
      if (!result.parts.empty()) result.parts.pop_back();
      continue;
    }
    result.parts.push_back(std::move(comp));
  }
  return result;
}

std::optional<std::string> dos_full_path(std::string_view path) {
  auto parsed = parse_dos_path(path);
  if (!parsed) return std::nullopt;
  std::string full;
  full += static_cast<char>('A' + parsed->drive - 1);
  full += ":\\";
  for (size_t i = 0; i < parsed->parts.size(); ++i) {
    if (i) full += '\\';
    full += parsed->parts[i];
  }
  return full;
}

std::optional<std::string> host_path(std::string_view dos_path, bool for_create) {
  if (for_create) {
    // A trailing separator, "." or ".." names a directory, never a file to
    // make: "DIR\" must not create "DIR" one level up.
    std::string_view last = last_raw_component(dos_path);
    if (last.empty() || last == "." || last == "..") return std::nullopt;
  }
  auto parsed = parse_dos_path(dos_path);
  if (!parsed || !drive_ready(parsed->drive)) return std::nullopt;
  std::string host = drive_host_root(parsed->drive);
  for (size_t i = 0; i < parsed->parts.size(); ++i) {
    auto entry = host_entry_path(host, parsed->parts[i], for_create && i + 1 == parsed->parts.size());
    if (!entry) return std::nullopt;
    host = std::move(*entry);
  }
  return host;
}

std::optional<std::string> host_entry_path(const std::string& host_dir, std::string_view dos_name, bool for_create) {
  if (auto name = resolve_component(host_dir, dos_name)) return join_host(host_dir, *name);
  if (!for_create || !component_ok(dos_name)) return std::nullopt;
  // A new name: its own bytes, converted.
  auto utf8 = cp932_to_utf8(dos_name);
  if (!utf8 || utf8->find('/') != std::string::npos || utf8->find('\0') != std::string::npos) return std::nullopt;
  return join_host(host_dir, *utf8);
}

}  // namespace dos

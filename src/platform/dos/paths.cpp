// DOS path names on the host tree (paths.h). The file in order:
//   name pieces   bytes a name may hold, aliases made from host names
//   components    one DOS component matched in a host directory
//   8.3 names     paths split, names upper-cased, 8.3 forms
//   listings      what is known of a host directory, listed anew on change
//   own changes   a watched listing following the program's own changes
//   lookups       host names known missing, one entry's name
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
#include <set>

#include "platform/dos/codepage.h"
#include "platform/dos/drives.h"
#include "platform/dos/fault_seam.h"
#include "platform/dos/folder_watch.h"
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

struct DirState;

// The listing of a host directory; nullptr when it has no entries to show
// (gone, empty or unreadable).
const DirState* listed_state(const std::string& host_dir, bool* failed = nullptr);

// Whether host directory `dir` holds an entry named `host_name`, and its
// listing.
struct Looked {
  bool named = false;
  const DirState* listing = nullptr;
};
Looked look_for(const std::string& dir, const std::string& host_name);

// The host name of the entry a DOS name (upper-cased) stands for in a
// listing, other than by its exact spelling.
std::optional<std::string> matching_name(const DirState& listing, const std::string& upper);

// The host name of DOS component `comp` in host directory `dir`: exact, then
// case-insensitive, then alias.
std::optional<std::string> resolve_component(const std::string& dir, std::string_view comp) {
  if (!component_ok(comp)) return std::nullopt;
  auto utf8 = cp932_to_utf8(comp);
  const Looked looked = utf8 ? look_for(dir, *utf8) : Looked{false, listed_state(dir)};
  if (looked.named) return *utf8;
  if (looked.listing) return matching_name(*looked.listing, dos_upper(comp));
  // A directory we may pass through but not list: try the usual host spelling.
  if (utf8) {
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
  // The names given by the last listing that found any entry, and the
  // same by DOS name and by their own 8.3 forms (in host order), so that a
  // name is matched without going through them all.
  DirNames names;
  std::unordered_map<std::string, std::string> by_dos;  // DOS name: host name
  std::set<std::pair<std::string, std::string>> by_plain;  // own 8.3 form, host name
  // The last listing is taken again while the directory's modification
  // time stays and nobody else has changed the directory: a name resolved
  // or a search made over and over costs no new listing.
  bool current = false;
  bool found_nothing = false;
  timespec mtime{};
  // Listed so soon after a change that a further change might not move
  // the modification time (its clock is coarse): never taken again,
  // unless the folder is watched.
  bool racy = false;
  // The kernel's watch of the folder (folder_watch.h), -1 when none: its
  // events tell every change, so the program's own ones can be followed
  // in place and the others make the listing anew.
  int watch = -1;
  bool watch_tried = false;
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

// The listings of the run read (listings_made) and those that could not be
// read (listings_failed).
uint64_t made_listings = 0;
uint64_t failed_listings = 0;

std::unordered_map<std::string, DirState>& directories() {
  static std::unordered_map<std::string, DirState> known;
  return known;
}

// Whether the last listing may be taken again as it stands.
bool trusted(const DirState& state) { return state.current && (state.watch >= 0 || !state.racy); }

// The directories each watch stands for: one folder may be known by more
// than one host path, and the kernel gives it one watch.
std::unordered_map<int, std::vector<std::string>>& watched() {
  static std::unordered_map<int, std::vector<std::string>> keys;
  return keys;
}

void start_watch(const std::string& host_dir, DirState& state) {
  state.watch_tried = true;
  state.watch = watch_folder(host_dir);
  if (state.watch < 0) return;
  std::vector<std::string>& keys = watched()[state.watch];
  if (std::find(keys.begin(), keys.end(), host_dir) == keys.end()) keys.push_back(host_dir);
}

// A change the program made itself, to be met among the watch's events.
struct OwnChange {
  std::string dir;
  std::string name;
  bool made = false;  // else gone
  bool seen = false;
};

// Reads the events the watches have reported: each one not among `own`
// (the program's own changes just made) leaves its listing to be made anew.
void settle_folder_events(std::vector<OwnChange>* own = nullptr) {
  auto& dirs = directories();
  static unsigned generation = 0;
  if (generation != folder_watch_generation()) {
    generation = folder_watch_generation();
    watched().clear();
    for (auto& [dir, state] : dirs) {
      state.watch = -1;
      state.watch_tried = false;
      state.current = false;
    }
  }
  for (const FolderEvent& event : take_folder_events()) {
    if (event.overflow) {
      for (auto& [dir, state] : dirs) state.current = false;
      continue;
    }
    auto keys = watched().find(event.watch);
    if (keys == watched().end()) continue;
    for (const std::string& dir : keys->second) {
      auto known = dirs.find(dir);
      if (known == dirs.end()) continue;
      DirState& state = known->second;
      if (event.watch_gone) {
        state.current = false;
        state.watch = -1;
        state.watch_tried = false;
        continue;
      }
      auto ours = own ? std::find_if(own->begin(), own->end(),
                                     [&](const OwnChange& change) {
                                       return !change.seen && change.dir == dir && change.name == event.name &&
                                              (change.made ? event.made : event.gone);
                                     })
                      : std::vector<OwnChange>::iterator{};
      if (own && ours != own->end()) ours->seen = true;
      else state.current = false;
    }
    if (event.watch_gone) watched().erase(keys);
  }
}

// Gives entry `n` (not in the listing yet) its own 8.3 form when no entry
// has that name; true when it did.
bool take_plain_name(DirState& state, DirName& n) {
  if (n.plain.empty() || !state.by_dos.emplace(n.plain, n.host).second) return false;
  n.dos = n.plain;
  return true;
}

// Gives entry `n` the first alias of its stem not taken, from number `k`
// on; `k` is left at the number after it.
void take_alias(DirState& state, DirName& n, const AliasStem& stem, int& k) {
  for (k = std::max(k, 1);; ++k) {
    std::string alias = alias_name(stem, k);
    if (state.by_dos.emplace(alias, n.host).second) {
      n.dos = std::move(alias);
      ++k;
      return;
    }
  }
}

void add_name(DirState& state, DirName&& n) {
  if (!n.plain.empty()) state.by_plain.emplace(n.plain, n.host);
  state.names.insert(std::move(n));
}

DirNames::iterator drop_name(DirState& state, DirNames::iterator at) {
  state.by_dos.erase(at->dos);
  if (!at->plain.empty()) state.by_plain.erase({at->plain, at->host});
  return state.names.erase(at);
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

  std::vector<DirName> fresh;  // entries new to the listing, in host order
  auto old = state.names.begin();
  for (std::string_view host : hosts) {
    while (old != state.names.end() && std::string_view(old->host) < host) old = drop_name(state, old);  // gone
    if (old != state.names.end() && old->host == host) {
      ++old;
      continue;
    }
    std::string name(host);
    std::string plain = plain_dos_name(name).value_or("");
    fresh.push_back({std::move(name), std::string(), std::move(plain)});
  }
  while (old != state.names.end()) old = drop_name(state, old);
  std::vector<bool> named(fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) named[i] = take_plain_name(state, fresh[i]);
  // An alias keeps at most six bytes of its stem's base, so the stems that
  // share those and the extension share every alias. Names are only taken
  // during this pass: the numbers found taken stay taken, and the next try
  // starts after them.
  std::unordered_map<std::string, int> next_number;
  for (size_t i = 0; i < fresh.size(); ++i) {
    if (named[i]) continue;
    AliasStem stem = alias_stem(fresh[i].host);
    take_alias(state, fresh[i], stem, next_number[cut(stem.base, 6) + '\0' + stem.ext]);
  }
  for (DirName& n : fresh) add_name(state, std::move(n));
  return true;
}

}  // namespace

uint64_t listings_failed() { return failed_listings; }
uint64_t listings_made() { return made_listings; }

namespace {

// The events are read once for a whole path: one that comes while its
// components are looked up is read by the next lookup, as one that comes
// just after it.
bool walking_path = false;

struct PathWalk {
  PathWalk() {
    settle_folder_events();
    walking_path = true;
  }
  ~PathWalk() { walking_path = false; }
  PathWalk(const PathWalk&) = delete;
  PathWalk& operator=(const PathWalk&) = delete;
};

const DirState* listed_state(const std::string& host_dir, bool* failed) {
  if (failed) *failed = false;
  if (!walking_path) settle_folder_events();
  auto& dirs = directories();
  // A watched listing that no event has spoilt is the folder as it stands.
  if (auto it = dirs.find(host_dir); it != dirs.end() && it->second.watch >= 0 && it->second.current)
    return it->second.found_nothing ? nullptr : &it->second;
  struct stat st {};
  if (::stat(host_dir.c_str(), &st) != 0) {
    if (auto it = dirs.find(host_dir); it != dirs.end()) it->second.current = false;
    return nullptr;
  }
  DirState& state = dirs[host_dir];
  // Watched from before its listing, so that no change made while it is
  // read goes unreported.
  if (!state.watch_tried) start_watch(host_dir, state);
  if (!trusted(state) || nanoseconds(state.mtime) != nanoseconds(st.st_mtim)) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (!list_directory(host_dir, state)) {
      state.current = false;  // read anew next time
      ++failed_listings;
      if (failed) *failed = true;
      return nullptr;
    }
    state.listing = ++made_listings;
    state.current = true;
    state.mtime = st.st_mtim;
    state.racy = nanoseconds(now) - nanoseconds(st.st_mtim) < kRacyNanoseconds;
  }
  return state.found_nothing ? nullptr : &state;
}

std::optional<std::string> matching_name(const DirState& listing, const std::string& upper) {
  // Case-insensitive: a host name whose 8.3 form this is, the one named by
  // it, else the first in host order. An entry that kept an alias from
  // earlier is still found.
  const auto named = listing.by_dos.find(upper);
  if (named != listing.by_dos.end()) {
    const auto entry = listing.names.find(named->second);
    if (entry != listing.names.end() && entry->plain == upper) return entry->host;
  }
  const auto folded = listing.by_plain.lower_bound({upper, std::string()});
  if (folded != listing.by_plain.end() && folded->first == upper) return folded->second;
  if (named != listing.by_dos.end()) return named->second;
  return std::nullopt;
}

}  // namespace

const DirNames& dos_names_of(const std::string& host_dir, bool* failed) {
  static const DirNames none;
  const DirState* state = listed_state(host_dir, failed);
  return state ? state->names : none;
}

// --- own changes ---

namespace {

// The entry the program made, in host order, named as a listing names an
// entry new to it. False when only a new listing can tell its name: the
// folder listed as empty keeps the names given before for when it is read.
bool add_own_entry(DirState& state, const std::string& host) {
  if (state.found_nothing) return false;
  if (state.names.contains(host)) return true;  // replaced: the name stays
  DirName n{host, std::string(), plain_dos_name(host).value_or("")};
  if (!take_plain_name(state, n)) {
    int k = 1;
    take_alias(state, n, alias_stem(host), k);
  }
  add_name(state, std::move(n));
  return true;
}

// The entry the program removed. False when the listing would be left
// empty: a new one finds nothing and keeps the names, as above.
bool drop_own_entry(DirState& state, const std::string& host) {
  const auto at = state.names.find(host);
  if (at == state.names.end() || state.names.size() == 1) return false;
  drop_name(state, at);
  return true;
}

struct EntryChange {
  std::string host_entry;
  bool made;
};

// The listings of the folders changed follow the changes in place where
// the watch reports just these changes since the listing was taken; every
// other listing touched is made anew next time.
void own_changes(std::initializer_list<EntryChange> entries) {
  auto& dirs = directories();
  std::vector<OwnChange> changes;
  for (const EntryChange& e : entries) {
    const size_t slash = e.host_entry.rfind('/');
    if (slash == std::string::npos) continue;
    changes.push_back({host_directory(e.host_entry), e.host_entry.substr(slash + 1), e.made});
  }
  // Only a watched listing can follow: its events tell whether anyone else
  // changed the folder meanwhile (and it is taken again without its time).
  for (const OwnChange& c : changes)
    if (auto it = dirs.find(c.dir); it != dirs.end() && it->second.watch < 0) it->second.current = false;
  settle_folder_events(&changes);
  for (const OwnChange& c : changes) {
    auto it = dirs.find(c.dir);
    if (it == dirs.end()) continue;
    DirState& state = it->second;
    if (!c.seen || !state.current || !(c.made ? add_own_entry(state, c.name) : drop_own_entry(state, c.name)))
      state.current = false;
    else
      state.missing.clear();
  }
}

}  // namespace

void directory_changed(const std::string& host_entry) {
  if (host_entry.find('/') == std::string::npos) return;
  auto& dirs = directories();
  auto it = dirs.find(host_directory(host_entry));
  if (it != dirs.end()) it->second.current = false;
}

void entry_made(const std::string& host_entry) { own_changes({{host_entry, true}}); }
void entry_removed(const std::string& host_entry) { own_changes({{host_entry, false}}); }
void entry_moved(const std::string& from, const std::string& to) { own_changes({{from, false}, {to, true}}); }

// --- lookups ---

namespace {

bool is_missing(const DirState& state, const std::string& host_name) {
  return std::find(state.missing.begin(), state.missing.end(), host_name) != state.missing.end();
}

// Most lookups pass through the same directories, whose DOS names are
// rarely their host spellings. A watched listing tells whether an entry is
// there; otherwise a spelling found missing while the listing stays current
// is missing still: the check of the listing serves for both.
Looked look_for(const std::string& dir, const std::string& host_name) {
  auto& dirs = directories();
  auto state = [&]() -> DirState* {
    auto it = dirs.find(dir);
    return it != dirs.end() ? &it->second : nullptr;
  };
  if (DirState* known = state(); known && known->watch >= 0 && known->current && !known->found_nothing) {
    const DirState* listing = listed_state(dir);
    if (listing == known && known->current) return {known->names.contains(host_name), listing};
  }
  if (DirState* known = state(); known && trusted(*known) && is_missing(*known, host_name)) {
    const DirState* listing = listed_state(dir);
    if (known->current && is_missing(*known, host_name)) return {false, listing};  // not listed anew
  }
  // The listing must have stood from before the look until after it: one
  // taken after the look may hold an entry that came in between.
  const DirState* before = state();
  const uint64_t listing = before && before->current ? before->listing : 0;
  const std::string path = join_host(dir, host_name);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return {true, nullptr};
  // Only a name that is not there stays so; one the directory's permissions
  // keep from being looked at may come with no change to its entries.
  const bool absent = errno == ENOENT;
  const DirState* names = listed_state(dir);
  DirState* listed = state();
  if (absent && listed && trusted(*listed) && listing != 0 && listed->listing == listing &&
      listed->missing.size() < kMissingNamesKept)
    listed->missing.push_back(host_name);
  return {false, names};
}

}  // namespace

std::string dos_name_of(const std::string& host_dir, const std::string& host_name) {
  const DirNames& names = dos_names_of(host_dir);
  if (const auto n = names.find(host_name); n != names.end()) return n->dos;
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
  const PathWalk walk;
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

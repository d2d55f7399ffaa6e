#include "platform/dos/journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "platform/dos/file.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/own_files.h"
#include "platform/dos/paths.h"
#include "platform/dos/work_file.h"
#include "platform/sjis_cells.h"

namespace dos {

namespace {

constexpr std::string_view kJournalName = ".veldor-journal";
constexpr std::string_view kFirstLine = "veldor journal 1";
constexpr std::string_view kLastLine = "end";

std::string journal_path(const std::string& dir) { return join_host(dir, kJournalName); }

// A field of a line: bytes that would end it, and '%', as %XX.
std::string escape(std::string_view s) {
  std::string out;
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == '%' || c == 0x7F) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;
    unsigned value = 0;
    if (std::sscanf(std::string(s.substr(i + 1, 2)).c_str(), "%2X", &value) != 1) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::string identity_field(const std::optional<FileIdentity>& id) {
  if (!id) return "-";
  if (*id == FileIdentity{}) return "0";
  return std::to_string(id->device) + ":" + std::to_string(id->inode) + ":" + std::to_string(id->size) + ":" +
         std::to_string(id->modified_ns);
}

bool parse_identity(const std::string& field, std::optional<FileIdentity>& id) {
  if (field == "-") {
    id.reset();
    return true;
  }
  if (field == "0") {
    id = FileIdentity{};
    return true;
  }
  FileIdentity parsed;
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified = 0;
  if (std::sscanf(field.c_str(), "%llu:%llu:%lld:%lld", &device, &inode, &size, &modified) != 4) return false;
  parsed.device = device;
  parsed.inode = inode;
  parsed.size = size;
  parsed.modified_ns = modified;
  id = parsed;
  return true;
}

struct Step {
  char kind = 0;   // 'R' rename, 'D' remove, 'K' keep aside
  std::string entry;  // R: the entry taking the name; D: the entry removed
  std::string own;    // R, K: the own file's name
  std::optional<FileIdentity> own_id, expected;
  std::string keep_base;
};

// A name of one entry: no separator, no way up or out.
bool is_entry_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool is_own_name(std::string_view name) { return is_entry_name(name) && name.starts_with(kOwnPrefix); }

// A base name of the folder in DOS bytes: one component, no drive.
bool is_base_name(std::string_view base) {
  if (base.empty()) return false;
  for (size_t i = 0; i < base.size();) {
    const size_t len = pc98::sjis_char_length(base, i);
    if (len == 1 && (base[i] == '\\' || base[i] == '/' || base[i] == ':' || base[i] == '\0')) return false;
    i += len;
  }
  return true;
}

// The steps of a journal's text; false when it is not whole.
bool parse(const std::string& text, std::vector<Step>& steps) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) return false;
  while (std::getline(in, line)) {
    if (line == kLastLine) return true;
    std::istringstream fields(line);
    std::string kind, a, b, c, d, e;
    fields >> kind;
    Step step;
    step.kind = kind.size() == 1 ? kind[0] : 0;
    bool ok = false;
    if (step.kind == 'R' && (fields >> a >> b >> c >> d >> e)) {
      auto entry = unescape(a), own = unescape(b), base = unescape(e);
      ok = entry && own && base && parse_identity(c, step.own_id) && parse_identity(d, step.expected);
      if (ok) {
        step.entry = *entry;
        step.own = *own;
        step.keep_base = *base;
      }
    } else if (step.kind == 'D' && (fields >> a >> b)) {
      auto entry = unescape(a);
      ok = entry && parse_identity(b, step.expected);
      if (ok) step.entry = *entry;
    } else if (step.kind == 'K' && (fields >> a >> b)) {
      auto own = unescape(a), base = unescape(b);
      ok = own && base;
      if (ok) {
        step.own = *own;
        step.keep_base = *base;
      }
    }
    if (!ok) return false;
    steps.push_back(std::move(step));
  }
  return false;
}

bool exists(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

// Makes the steps of a journal of folder `dir`; false when one could not
// be made. Each rename is followed by the steps of its own: they are made
// only where it landed. All the renames come first and their folders are
// synced once, then the rest and one sync more: a removal never reaches the
// disk before the rename it follows.
bool make_steps(const std::string& dir, const std::vector<Step>& steps, std::vector<std::string>& kept) {
  std::vector<bool> landed(steps.size(), true);  // whether the step's rename is made
  std::vector<std::string> renamed_in;           // the folders whose entries took new names
  bool last_landed = true;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.kind != 'R') {
      landed[i] = last_landed;
      continue;
    }
    last_landed = false;
    if (!is_entry_name(step.entry) || !is_own_name(step.own) || !is_base_name(step.keep_base) || !step.own_id)
      continue;
    const std::string target = final_of_host(join_host(dir, step.entry));
    if (target.empty()) continue;
    const std::string from = join_host(host_directory(target), step.own);
    if (!exists(from)) {
      // Made before the run was cut off: the target is the own file now.
      FileIdentity now;
      last_landed = host_identity(target, now) && now.device == step.own_id->device && now.inode == step.own_id->inode;
      continue;
    }
    if (!still_expected(target, step.expected)) {
      const std::string name = keep_aside_in(from, dir, step.keep_base);
      if (name.empty()) return false;
      kept.push_back(name);
      continue;
    }
    if (!host_replace(from, target)) return false;
    const std::string folder = host_directory(target);
    if (std::find(renamed_in.begin(), renamed_in.end(), folder) == renamed_in.end()) renamed_in.push_back(folder);
    last_landed = true;
  }
  for (const std::string& folder : renamed_in) sync_host_directory(folder);
  bool removed = false;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.kind == 'R' || !landed[i]) continue;
    if (step.kind == 'K') {
      const std::string from = join_host(dir, step.own);
      if (!is_own_name(step.own) || !is_base_name(step.keep_base) || !exists(from)) continue;
      const std::string name = keep_aside_in(from, dir, step.keep_base);
      if (name.empty()) return false;
      kept.push_back(name);
    } else if (is_entry_name(step.entry) && step.expected && still_expected(join_host(dir, step.entry), step.expected)) {
      if (!host_remove(join_host(dir, step.entry))) return false;
      removed = true;
    }
  }
  if (removed) sync_host_directory(dir);
  return true;
}

// The name of a host path's last component.
std::string base_of(const std::string& host) {
  const size_t slash = host.rfind('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

}  // namespace

Journal::Journal(std::string_view dos_dir) : dir_(lock_folder_of(dos_dir)) {}

std::string Journal::entry_of(std::string_view dos_path) const {
  const std::optional<std::string> host = host_path(dos_path, true);
  if (!host || dir_.empty()) return {};
  char resolved[PATH_MAX];
  const std::string folder = host_directory(*host);
  if (!::realpath(folder.c_str(), resolved) || dir_ != resolved) return {};
  return base_of(*host);
}

void Journal::rename(std::string_view target, const std::string& own_path,
                     const std::optional<FileIdentity>& expected, std::string_view keep_base) {
  const std::string entry = entry_of(target);
  FileIdentity own_id;
  const bool beside = !entry.empty() && host_directory(final_of_host(join_host(dir_, entry))) == host_directory(own_path);
  refused_ = refused_ || !beside || !host_identity(own_path, own_id) || !is_base_name(keep_base);
  text_ += "R " + escape(entry.empty() ? std::string_view("-") : entry) + " " + escape(base_of(own_path)) + " " +
           identity_field(own_id) + " " + identity_field(expected) + " " + escape(keep_base) + "\n";
}

void Journal::replace(const WorkFile& work, std::string_view keep_base) {
  rename(work.target_dos(), work.own().host_path(), work.expected(), keep_base);
}

void Journal::place(const OwnFile& own, std::string_view target, std::string_view keep_base) {
  rename(target, own.host_path(), FileIdentity{}, keep_base);
}

void Journal::remove(std::string_view path, const FileIdentity& expected) {
  const std::string entry = entry_of(path);
  refused_ = refused_ || entry.empty();
  text_ += "D " + escape(entry.empty() ? std::string_view("-") : entry) + " " + identity_field(expected) + "\n";
}

void Journal::remove(const OwnFile& own) {
  FileIdentity identity;
  refused_ = refused_ || host_directory(own.host_path()) != dir_ || !host_identity(own.host_path(), identity);
  text_ += "D " + escape(base_of(own.host_path())) + " " + identity_field(identity) + "\n";
}

void Journal::keep(const OwnFile& own, std::string_view keep_base) {
  refused_ = refused_ || !own.made() || host_directory(own.host_path()) != dir_ || !is_base_name(keep_base);
  text_ += "K " + escape(base_of(own.host_path())) + " " + escape(keep_base) + "\n";
}

bool Journal::commit() {
  if (dir_.empty() || refused_) return false;
  const std::string path = journal_path(dir_);
  if (exists(path)) return false;  // one not yet made stands first
  OwnFile own;
  File file;
  if (!own.create(dir_, file, "wb")) return false;
  const std::string text = std::string(kFirstLine) + "\n" + text_ + std::string(kLastLine) + "\n";
  bool ok = file.write(text.data(), 1, text.size()) == text.size() && file.sync();
  ok = file.close() && ok;
  if (ok && host_replace(own.host_path(), path)) {
    // Named, it is bound: a directory that cannot be synced does not undo it.
    own.forget();
    sync_host_directory(dir_);
    return true;
  }
  own.remove();
  return false;
}

bool Journal::apply(std::vector<std::string>& kept) {
  std::vector<Step> steps;
  parse(std::string(kFirstLine) + "\n" + text_ + std::string(kLastLine) + "\n", steps);
  if (!make_steps(dir_, steps, kept)) return false;
  host_remove(journal_path(dir_));
  sync_host_directory(dir_);
  text_.clear();
  return true;
}

bool recover_journal(const std::string& host_dir, std::vector<std::string>& kept) {
  const std::string path = journal_path(host_dir);
  File file;
  if (!file.open_host(path, "rb")) return !exists(path);
  std::string text;
  char block[4096];
  size_t n;
  while ((n = file.read(block, 1, sizeof block)) > 0) text.append(block, n);
  const bool read = !file.error();
  file.close();
  if (!read) return false;
  std::vector<Step> steps;
  // A journal is named only once whole; one that is not is no journal.
  if (parse(text, steps) && !make_steps(host_dir, steps, kept)) return false;
  host_remove(path);
  sync_host_directory(host_dir);
  return true;
}

}  // namespace dos

#include "platform/dos/journal.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "platform/dos/file.h"
#include "platform/dos/folder_lock.h"
#include "platform/dos/own_files.h"
#include "platform/dos/paths.h"
#include "platform/dos/work_file.h"

namespace dos {

namespace {

constexpr std::string_view kJournalName = ".veldor-journal";
constexpr std::string_view kFirstLine = "veldor journal 1";
constexpr std::string_view kLastLine = "end";

std::string journal_path(const std::string& dir) {
  return (dir == "/" ? std::string("/") : dir + "/") + std::string(kJournalName);
}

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
  char kind = 0;  // 'R' rename, 'D' remove, 'K' keep aside
  std::string from, to, keep_base;
  std::optional<FileIdentity> expected;
};

// The steps of a journal's text; false when it is not whole.
bool parse(const std::string& text, std::vector<Step>& steps) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) return false;
  while (std::getline(in, line)) {
    if (line == kLastLine) return true;
    std::istringstream fields(line);
    std::string kind, a, b, id, base;
    fields >> kind;
    Step step;
    if (kind == "R" && (fields >> a >> b >> id >> base)) {
      auto from = unescape(a), to = unescape(b), keep = unescape(base);
      if (!from || !to || !keep || !parse_identity(id, step.expected)) return false;
      step = {'R', *from, *to, *keep, step.expected};
    } else if (kind == "D" && (fields >> a >> id)) {
      auto path = unescape(a);
      if (!path || !parse_identity(id, step.expected)) return false;
      step.kind = 'D';
      step.from = *path;
    } else if (kind == "K" && (fields >> a >> base)) {
      auto from = unescape(a), keep = unescape(base);
      if (!from || !keep) return false;
      step.kind = 'K';
      step.from = *from;
      step.keep_base = *keep;
    } else {
      return false;
    }
    steps.push_back(std::move(step));
  }
  return false;
}

bool exists(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

// Makes the steps; false when one could not be made.
bool make_steps(const std::vector<Step>& steps, std::vector<std::string>& kept) {
  bool landed = true;  // the last rename is made: its removals may follow
  for (const Step& step : steps) {
    if (step.kind == 'R') {
      landed = true;
      if (!exists(step.from)) continue;  // made before the run was cut off
      if (!still_expected(step.to, step.expected)) {
        const std::string name = keep_aside(step.from, step.keep_base);
        if (name.empty()) return false;
        kept.push_back(name);
        landed = false;
        continue;
      }
      if (!host_replace(step.from, step.to)) return false;
      sync_host_directory(host_directory(step.to));
    } else if (!landed) {
      continue;
    } else if (step.kind == 'K') {
      if (!exists(step.from)) continue;  // kept before the run was cut off
      const std::string name = keep_aside(step.from, step.keep_base);
      if (name.empty()) return false;
      kept.push_back(name);
    } else if (still_expected(step.from, step.expected)) {
      if (!host_remove(step.from)) return false;
      sync_host_directory(host_directory(step.from));
    }
  }
  return true;
}

}  // namespace

Journal::Journal(std::string_view dos_dir) : dir_(lock_folder_of(dos_dir)) {}

void Journal::rename(const std::string& from, const std::string& to, const std::optional<FileIdentity>& expected,
                     std::string_view keep_base) {
  unresolved_ = unresolved_ || from.empty() || to.empty();
  text_ += "R " + escape(from) + " " + escape(to) + " " + identity_field(expected) + " " +
           escape(keep_base.empty() ? std::string_view("KEPT") : keep_base) + "\n";
}

void Journal::remove_host(const std::string& path, const std::optional<FileIdentity>& expected) {
  unresolved_ = unresolved_ || path.empty() || !expected;
  text_ += "D " + escape(path) + " " + identity_field(expected) + "\n";
}

void Journal::replace(const WorkFile& work, std::string_view keep_base) {
  rename(work.own().host_path(), work.target_host(), work.expected(), keep_base);
}

void Journal::place(const OwnFile& own, std::string_view target, std::string_view keep_base) {
  rename(own.host_path(), final_host_path(target), FileIdentity{}, keep_base);
}

void Journal::remove(std::string_view path, const FileIdentity& expected) {
  remove_host(host_path(path).value_or(std::string()), expected);
}

void Journal::remove(const OwnFile& own) {
  FileIdentity identity;
  remove_host(own.host_path(), host_identity(own.host_path(), identity) ? std::optional(identity) : std::nullopt);
}

void Journal::keep(const OwnFile& own, std::string_view keep_base) {
  unresolved_ = unresolved_ || !own.made();
  text_ += "K " + escape(own.host_path()) + " " + escape(keep_base.empty() ? std::string_view("KEPT") : keep_base) +
           "\n";
}

bool Journal::commit() {
  if (dir_.empty() || unresolved_) return false;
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
  if (!make_steps(steps, kept)) return false;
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
  if (parse(text, steps) && !make_steps(steps, kept)) return false;
  host_remove(path);
  sync_host_directory(host_dir);
  return true;
}

}  // namespace dos

#include "run_state/path_split.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/sjis_cells.h"

namespace {

void copy_part(char* out, int size, const char* from, size_t length) {
  if (!out) return;
  size_t n = length < static_cast<size_t>(size - 1) ? length : static_cast<size_t>(size - 1);
  std::memcpy(out, from, n);
  out[n] = '\0';
}

// Marks the bytes of `text` that are the second byte of a two-byte character.
std::vector<bool> trail_bytes(const std::string& text) {
  std::vector<bool> trail(text.size(), false);
  for (size_t i = 0; i < text.size(); i += pc98::sjis_char_length(text, i))
    if (pc98::sjis_char_length(text, i) == 2) trail[i + 1] = true;
  return trail;
}

}  // namespace

int path_split(const char* path, char* drive, char* directory, char* name, char* extension) {
  if (drive) *drive = '\0';
  if (directory) *directory = '\0';
  if (name) *name = '\0';
  if (extension) *extension = '\0';
  int flags = 0;

  while (*path == ' ') ++path;
  // The whole path is kept: host paths are longer than the 80 bytes DOS had.
  const std::string w(path);
  const std::vector<bool> trail = trail_bytes(w);
  const size_t len = w.size();
  size_t end = len;  // the work text is w[0, end)

  auto is_separator = [&](size_t i) { return w[i] == '\\' && !trail[i]; };
  auto is_drive_colon = [&](size_t i) { return i == 1 && w[1] == ':'; };
  // The character before position i is the start mark, a separator or the
  // drive colon.
  auto component_start = [&](size_t i) {
    return i == 0 || is_separator(i - 1) || is_drive_colon(i - 1);
  };
  auto take_name = [&](size_t from) {
    if (end > from) flags |= kPathName;
    copy_part(name, kPathNameSize, w.data() + from, end - from);
  };

  bool extension_taken = false;
  bool name_found = false;
  bool stopped = false;
  size_t k = len;
  while (k > 0) {
    --k;
    if (trail[k]) continue;
    char c = w[k];
    if (c == '?' || c == '*') {
      flags |= kPathWildcards;
    } else if (c == '.') {
      bool dots = k == len - 1 &&
                  (component_start(k) || (k > 0 && w[k - 1] == '.' && component_start(k - 1)));
      if (dots) {  // "." or "..": no name, the whole text is the directory
        name_found = stopped = true;
        break;
      }
      if (!extension_taken) {
        extension_taken = true;
        flags |= kPathExtension;
        copy_part(extension, kPathExtensionSize, w.data() + k, end - k);
        end = k;
      }
    } else if (is_separator(k)) {
      take_name(k + 1);
      end = k + 1;
      name_found = stopped = true;
      break;
    } else if (is_drive_colon(k)) {
      take_name(k + 1);
      end = k + 1;
      stopped = true;
      break;  // the directory is empty
    }
  }
  if (!stopped) {
    take_name(0);  // the walk reached the start mark
    return flags;
  }

  bool drive_found = len >= 2 && w[1] == ':' && (end >= 2);
  size_t dir_from = drive_found ? 2 : 0;
  if (name_found && end > dir_from) {
    flags |= kPathDirectory;
    copy_part(directory, kPathDirectorySize, w.data() + dir_from, end - dir_from);
  }
  if (drive_found && w[0] != '\0') {
    flags |= kPathDrive;
    copy_part(drive, kPathDriveSize, w.data(), 2);
  }
  return flags;
}

std::string_view path_folder(std::string_view path) {
  size_t end = 0;
  for (size_t i = 0; i < path.size(); i += pc98::sjis_char_length(path, i))
    if (path[i] == '\\' || (i == 1 && path[i] == ':')) end = i + 1;
  return path.substr(0, end);
}

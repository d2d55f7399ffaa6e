#include "find_tool/archive_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace find_tool {

namespace {

// A folder itself, not a link to one.
bool is_folder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An entry to search: a regular file, or a link that leads to none (its
// read then says why).
bool is_file_entry(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void walk(const std::string& folder, const std::string& shown, std::vector<std::string>& found,
          const PathError& on_error) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    on_error(shown.empty() ? "." : shown.substr(0, shown.size() - 1), errno);
    return;
  }
  // The kind of entry as the listing gives it, where it does: no stat for
  // each of a folder of collections.
  std::vector<std::pair<std::string, unsigned char>> entries;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.emplace_back(name, entry->d_type);
  }
  const int read_error = errno;
  ::closedir(dir);
  if (read_error) on_error(shown.empty() ? "." : shown.substr(0, shown.size() - 1), read_error);
  for (const auto& [name, type] : entries) {
    const std::string path = folder + "/" + name;
    const bool folder_entry = type == DT_DIR || (type == DT_UNKNOWN && is_folder(path));
    if (folder_entry) walk(path, shown + name + "/", found, on_error);
    else if (is_collection_name(name) && (type == DT_REG || is_file_entry(path))) found.push_back(shown + name);
  }
}

}  // namespace

bool is_collection_name(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return ext[0] == '.' && upper(ext[1]) == 'H' && upper(ext[2]) == 'I' && upper(ext[3]) == 'K';
}

std::vector<std::string> collections_named(const std::vector<std::string>& paths, const PathError& on_error) {
  std::vector<std::string> found;
  if (paths.empty()) walk(".", "", found, on_error);
  for (const std::string& path : paths) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      on_error(path, errno);
    } else if (S_ISDIR(st.st_mode)) {
      walk(path, path.ends_with('/') ? path : path + "/", found, on_error);
    } else if (is_collection_name(path)) {
      found.push_back(path);
    }
  }
  return found;
}

bool FileReader::read(const std::string& path, int& error) {
  size_ = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    return false;
  }
  // Room for the whole file and a byte more, so that its end is seen at
  // once; more as it grows while it is read.
  size_t room = static_cast<size_t>(st.st_size) + 1;
  for (;;) {
    if (buffer_.size() < room) buffer_.resize(std::max(room, buffer_.size() * 2));
    const ssize_t n = ::read(fd, buffer_.data() + size_, room - size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      ::close(fd);
      size_ = 0;
      return false;
    }
    if (n == 0) break;
    size_ += static_cast<size_t>(n);
    if (size_ == room) room *= 2;
  }
  ::close(fd);
  return true;
}

}  // namespace find_tool

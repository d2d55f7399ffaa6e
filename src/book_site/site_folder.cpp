#include "book_site/site_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace book_site {

const char kSiteManifest[] = ".veldor-site";

namespace {

namespace fs = std::filesystem;

std::string reason() { return std::strerror(errno); }

// The first part of each path the manifest of an older site lists.
bool made_names(const fs::path& folder, std::set<std::string>& names) {
  std::ifstream in(folder / kSiteManifest);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) names.insert(line.substr(0, line.find('/')));
  names.insert(kSiteManifest);
  return true;
}

bool write_file(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return false;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// Writes the files and the manifest into `fresh`; false with `error` set.
bool fill(const fs::path& fresh, const std::vector<SiteFile>& files, std::string& error) {
  std::string manifest;
  for (const SiteFile& file : files) {
    if (!write_file(fresh / file.name, file.bytes)) {
      error = "cannot be written (" + reason() + ")";
      return false;
    }
    manifest += file.name + "\n";
  }
  if (!write_file(fresh / kSiteManifest, manifest)) {
    error = "cannot be written (" + reason() + ")";
    return false;
  }
  // Everything on disk before the swap.
  const int fd = ::open(fresh.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace

bool write_site_folder(const std::string& folder_name, const std::vector<SiteFile>& files, std::string& error) {
  fs::path folder(folder_name);
  if (folder.filename().empty()) folder = folder.parent_path();  // "site/"
  const std::string shown = folder_name;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  const bool old_site = fs::exists(status);
  std::set<std::string> made;
  if (old_site) {
    if (!fs::is_directory(status)) {
      error = shown + ": is no folder";
      return false;
    }
    if (!made_names(folder, made) && !fs::is_empty(folder, ec)) {
      error = shown + ": holds files and no site veldor-book made; name a new or empty folder";
      return false;
    }
  }
  // Beside the folder, so the swap is a rename on one file system; a dot
  // name, so a listing does not show it while it is being written.
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  std::string work_name = ".";  // appended: GCC 12 at -O3 warns of "." + a string
  work_name += folder.filename().string();
  work_name += ".XXXXXX";
  std::string work = (parent / work_name).string();
  if (!::mkdtemp(work.data())) {
    error = shown + ": cannot be written in " + parent.string() + " (" + reason() + ")";
    return false;
  }
  const fs::path fresh(work);
  // mkdtemp's folder is private; a site is for reading.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(fresh.c_str(), 0777 & ~mask);
  std::string why;
  if (!fill(fresh, files, why)) {
    fs::remove_all(fresh, ec);
    error = shown + ": " + why + "; an older site is left as it was";
    return false;
  }
  if (!old_site) {
    if (::rename(fresh.c_str(), folder.c_str()) != 0) {
      error = shown + ": cannot take the new site (" + reason() + ")";
      fs::remove_all(fresh, ec);
      return false;
    }
    return true;
  }
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) != 0) {
    error = shown + ": cannot take the new site (" + reason() + "); an older site is left as it was";
    fs::remove_all(fresh, ec);
    return false;
  }
  // `fresh` now holds the older site: what the user put there goes into
  // the new one, then the rest goes.
  for (const fs::directory_entry& entry : fs::directory_iterator(fresh, ec)) {
    const std::string name = entry.path().filename().string();
    if (made.count(name) != 0) continue;
    if (fs::exists(folder / name) || ::rename(entry.path().c_str(), (folder / name).c_str()) != 0) {
      error = shown + ": the new site is in place; " + name + " of the older one is kept in " + fresh.string();
      return false;
    }
  }
  fs::remove_all(fresh, ec);
  return true;
}

}  // namespace book_site

/*
 * Replaces each folder in a list of paths by the collections directly inside it, and keeps the
 * order in which the paths were named.
 */
#include "book_tool/collection_folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace book_tool {

namespace {

// Ignores the case of ASCII letters, so a.hik and A.Hik both count.
bool is_collection_name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string extension = name.substr(name.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return extension == ".HIK";
}

}  // namespace

bool expand_collection_folders(const std::vector<std::string>& named, std::vector<std::string>& collections,
                               std::string& error) {
  namespace fs = std::filesystem;
  collections.clear();
  for (const std::string& path : named) {
    std::error_code ec;
    // A path that does not exist is no folder either and is passed on as named.
    if (!fs::is_directory(path, ec)) {
      collections.push_back(path);
      continue;
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(path, ec)) {
      const std::string name = entry.path().filename().string();
      if (is_collection_name(name) && entry.is_regular_file(ec)) found.push_back((fs::path(path) / name).string());
    }
    // A folder that cannot be opened gives no entries, so this comes before the test for an empty
    // result.
    if (ec) {
      error = path + ": cannot be read (" + ec.message() + ")";
      return false;
    }
    if (found.empty()) {
      error = path + ": holds no collection (.HIK)";
      return false;
    }
    // A directory lists its entries in no set order; sorting each folder by itself leaves the
    // order between named paths alone.
    std::sort(found.begin(), found.end());
    collections.insert(collections.end(), found.begin(), found.end());
  }
  return true;
}

}  // namespace book_tool

// A fresh host directory for one test, removed with its contents afterwards.
// Its name is a valid 8.3 name, so DOS paths of it read naturally.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

  // Writes a file (bytes as given) below the directory; returns its path.
  std::filesystem::path write(const std::string& relative, std::string_view bytes) const;
  // Reads a file below the directory ("" when missing).
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// The collections a search goes through: the files named, and those found
// in the folders named, however deep.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace find_tool {

// A collection's name ends in ".HIK", in any case.
bool is_collection_name(std::string_view name);

// Reports a path that could not be read, with its errno.
using PathError = std::function<void(const std::string& path, int error)>;

// The collections the paths name, each as it will be shown: a file as
// given (only when it is a collection), a folder searched through,
// entries joined to it with '/'. No paths: the current folder, its
// entries shown without "./". Links to folders met in a folder are not
// followed (they could lead round in a circle); links to files are. Other
// files are passed over; a path that is not there or a folder that cannot
// be read goes to `on_error`, and the others are gathered all the same.
std::vector<std::string> collections_named(const std::vector<std::string>& paths, const PathError& on_error);

// Reads whole files, one after another, into one buffer that only grows:
// an archive of hundreds of files is read without an allocation (and the
// page faults of fresh memory) for each.
class FileReader {
 public:
  // False with errno in `error`.
  bool read(const std::string& path, int& error);
  // The bytes of the file read last, valid until the next read.
  std::string_view bytes() const { return {buffer_.data(), size_}; }

 private:
  std::string buffer_;
  size_t size_ = 0;
};

}  // namespace find_tool

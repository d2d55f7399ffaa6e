// A folder named among the collections of --site stands for the
// collections in it: its .HIK files, in the order of their names (the
// names of months sort as the months do).
#pragma once

#include <string>
#include <vector>

namespace book_tool {

// The collections with every folder replaced by its .HIK files; false
// with `error` set when a folder cannot be listed or holds none.
bool expand_collection_folders(const std::vector<std::string>& named, std::vector<std::string>& collections,
                               std::string& error);

}  // namespace book_tool

// The command line of veldor-find, read as getopt_long reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "find_tool/collection_month.h"

namespace find_tool {

enum class ColorWhen { automatic, always, never };
enum class Listing { haiku, counts, files };

struct FindOptions {
  std::string pattern;  // UTF-8, as typed
  std::string pen;
  std::optional<MonthRange> months;
  bool fold = false;
  Listing listing = Listing::haiku;
  bool json = false;
  ColorWhen color = ColorWhen::automatic;
  bool help = false;
  bool version = false;
  std::vector<std::string> paths;
};

extern const char kFindUsage[];  // the whole of --help

// False with a message in `error` for a command line that asks for
// nothing it can do.
bool parse_find_options(int argc, char** argv, FindOptions& options, std::string& error);

}  // namespace find_tool

// The command line of veldor-book. One output form a run: --pdf now; the
// e-book (--epub) and the web site (--site DIR) take their place beside it.
#pragma once

#include <string>
#include <vector>

namespace book_tool {

enum class Output { none, pdf };

struct BookOptions {
  Output output = Output::none;
  std::string paper = "a5";
  std::string font;   // empty: the default font
  std::string title;  // empty: from the collections
  bool title_given = false;
  std::string target;  // -o; "-" for standard output
  std::vector<std::string> collections;
  bool help = false;
  bool version = false;
};

// False with `error` set when the command line is wrong.
bool parse_book_options(int argc, char** argv, BookOptions& options, std::string& error);

extern const char kBookUsage[];

}  // namespace book_tool

// The command line of veldor-book. One output form a run: the PDF
// (--pdf), the e-book (--epub) or the web site (--site DIR).
#pragma once

#include <string>
#include <vector>

namespace book_tool {

enum class Output { none, pdf, epub, site };

struct BookOptions {
  Output output = Output::none;
  std::string paper = "a5";
  std::string font;   // empty: the default font
  std::string title;  // empty: from the collections
  bool title_given = false;
  std::string target;  // -o; "-" for standard output; the folder of --site
  std::vector<std::string> collections;
  bool help = false;
  bool version = false;
};

// False with `error` set when the command line is wrong.
bool parse_book_options(int argc, char** argv, BookOptions& options, std::string& error);

extern const char kBookUsage[];

}  // namespace book_tool

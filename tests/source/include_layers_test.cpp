// The layers of src/ as their #include lines show them: the machine at the
// bottom, the program above it, and nothing of the host inside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer of a file, by its place under src/ (an include names its file
// the same way).
std::string layer_of(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  if (relative.string() == "main.cpp") return "launcher";
  // veldor-picture, the converter: a host-side tool like the launcher.
  if (first == "picture_tool") return "picture_tool";
  if (first == "platform") {
    auto second = std::next(relative.begin());
    return second != relative.end() && second->string() == "dos" ? "dos" : "platform";
  }
  return first;
}

// Which layers each layer may include (its own always). The formats of
// logs/ stand beside the screens, not on them: they include no console.
const std::map<std::string, std::set<std::string>>& allowed() {
  static const std::set<std::string> machine = {"platform", "dos"};
  static const std::map<std::string, std::set<std::string>> m = {
      {"platform", {}},
      {"dos", {"platform"}},
      {"render", {"platform"}},
      {"frontend", {"platform", "dos", "render"}},
      {"run_state", machine},
      {"console", machine},
      {"graphics", {"platform", "dos", "console"}},
      {"logs", {"platform", "dos", "run_state"}},
      {"vertical", {"platform", "dos", "run_state", "console", "graphics", "logs"}},
      {"reading", {"platform", "dos", "run_state", "console", "graphics", "logs", "vertical"}},
      {"pictures", {"platform", "dos", "run_state", "console", "graphics", "logs", "vertical"}},
      {"tools", {"platform", "dos", "run_state", "console", "graphics", "logs"}},
      {"shell",
       {"platform", "dos", "run_state", "console", "graphics", "logs", "reading", "vertical", "pictures",
        "tools"}},
      {"launcher", {"platform", "dos", "render", "frontend", "shell"}},
      // It shares the picture files of the program and reads and writes PNG.
      {"picture_tool", {"platform", "render", "pictures"}},
      // veldor-book: the model of a book reads collections and pictures as
      // the program does; the PDF sets that model, and the command drives it.
      {"book", {"platform", "dos", "run_state", "logs", "pictures"}},
      {"book_pdf", {"book", "pictures"}},
      // The e-book and the site share the vertical HTML of a month.
      {"book_html", {"book", "pictures"}},
      {"book_epub", {"book", "book_html"}},
      {"book_site", {"book", "book_html"}},
      {"book_tool", {"dos", "book", "book_pdf", "book_epub", "book_site"}},
      // veldor-find reads collection lines and Shift-JIS as the program does.
      {"find_tool", {"platform", "dos", "logs"}},
  };
  return m;
}

bool is_program_layer(const std::string& layer) {
  static const std::set<std::string> program = {"run_state", "console",  "graphics", "logs", "reading",
                                                "vertical",  "pictures", "tools",    "shell"};
  return program.count(layer) != 0;
}

// The program reaches the host only through the machine: from the system
// it takes the C++ library and nothing that opens files or talks to a
// display, a terminal or the operating system.
bool program_may_include_system(const std::string& header) {
  static const std::set<std::string> host = {"filesystem", "fstream", "iostream", "thread"};
  return header.find('.') == std::string::npos && header.find('/') == std::string::npos &&
         host.count(header) == 0;
}

struct Include {
  std::string file;
  int line;
  std::string text;
  bool system;
};

// The header an #include line names, and whether it is a system header.
bool parse_include(const std::string& line, std::string& header, bool& system) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line.compare(i, 8, "#include") != 0) return false;
  i = line.find_first_of("<\"", i + 8);
  if (i == std::string::npos) return false;
  const size_t end = line.find(line[i] == '<' ? '>' : '"', i + 1);
  if (end == std::string::npos) return false;
  header = line.substr(i + 1, end - i - 1);
  system = line[i] == '<';
  return true;
}

std::vector<Include> includes_under(const fs::path& src) {
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::string header;
      bool system = false;
      if (parse_include(line, header, system))
        out.push_back({fs::relative(entry.path(), src).string(), number, header, system});
    }
  }
  return out;
}

// The build tools that make the character ROM and the picture data run on
// the build machine, not in the program; they may read files.
bool is_build_tool(const std::string& file) {
  return file.starts_with("render/charrom_gen/") || file.starts_with("graphics/art/");
}

TEST(IncludeLayers, EveryIncludeStaysInItsLayers) {
  const fs::path src = fs::path(VELDOR_SOURCE_DIR) / "src";
  const auto includes = includes_under(src);
  ASSERT_GT(includes.size(), 100u);
  std::vector<std::string> wrong;
  for (const Include& inc : includes) {
    const std::string layer = layer_of(fs::path(inc.file));
    auto rule = allowed().find(layer);
    if (rule == allowed().end()) {
      wrong.push_back(inc.file + ": a folder with no place in the layers");
      continue;
    }
    const std::string where = inc.file + ":" + std::to_string(inc.line) + ": " + inc.text;
    if (inc.system) {
      if (is_program_layer(layer) && !is_build_tool(inc.file) && !program_may_include_system(inc.text))
        wrong.push_back(where + " (the program reaches the host only through the machine)");
      continue;
    }
    const std::string target = layer_of(fs::path(inc.text));
    if (target != layer && rule->second.count(target) == 0)
      wrong.push_back(where + " (" + layer + " may not include " + target + ")");
  }
  for (const auto& w : wrong) ADD_FAILURE() << w;
}

}  // namespace

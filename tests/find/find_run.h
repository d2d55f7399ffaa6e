// veldor-find run as a user runs it: in a folder, with arguments, its
// output, error output and exit status read back.
#pragma once

#include <string>
#include <vector>

struct FindRun {
  int code = -1;
  std::string out;
  std::string err;
};

// NO_COLOR is taken out of the environment; `env` entries (NAME=VALUE)
// are added.
FindRun run_find(const std::string& dir, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
// The same with a terminal (a pseudo-terminal, raw, TERM=xterm unless
// `env` names one) for its standard output and error output, both in
// `out`.
FindRun run_find_on_terminal(const std::string& dir, const std::vector<std::string>& args,
                             const std::vector<std::string>& env = {});

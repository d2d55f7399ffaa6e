// Writing the book through a work file beside it that takes the book's
// name in one rename once it is complete and on disk: any failure leaves
// an older book whole. "-" is standard output, written straight.
#pragma once

#include <cstdio>
#include <string>

namespace book_tool {

class OutputFile {
 public:
  OutputFile() = default;
  // A work file neither committed nor written to standard output is removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False with `error` set when the work file cannot be made.
  bool open(const std::string& target, std::string& error);
  FILE* stream() { return stream_; }

  // Flushes, syncs, closes and renames the work file over the target (for
  // standard output: flushes); false with `error` set when a step fails,
  // the work file then removed.
  bool commit(std::string& error);

 private:
  void discard();

  std::string target_, work_;
  FILE* stream_ = nullptr;
  bool standard_output_ = false;
};

}  // namespace book_tool

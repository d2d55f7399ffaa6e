// A whole-program run in-process on a fresh machine over a host directory,
// driven by a key script whose steps may be checkpoints: callbacks that run
// when the program next waits for a key, so they see the settled screen.
//
//   Session s(dir.path());
//   s.keys("{down}{enter}").check([&] { EXPECT_EQ(s.row(4), ...); });
//   s.run();
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/key_script.h"
#include "platform/machine.h"
#include "render/compositor.h"
#include "support/sjis_text.h"

class Session {
 public:
  explicit Session(std::filesystem::path start_dir);

  Session& keys(std::string_view script);
  Session& check(std::function<void()> fn);
  Session& clock(const pc98::DateTime& start);
  Session& heap_limit(size_t bytes);
  Session& drive(char letter, std::string host_dir);

  // Runs the program to its end or to the end of the script; returns the
  // program's exit code (0 when the script ended the run). The test fails
  // unless every checkpoint of the script ran.
  int run();
  bool ended_by_script() const { return ended_by_script_; }

  // The screen as it is now (inside a checkpoint: as the program waits).
  pc98::Machine& machine() const { return pc98::machine(); }
  std::string row(int row) const;           // 1-based, 80 cells as UTF-8
  std::string text_dump() const;
  bool screen_contains(std::string_view utf8) const;
  int colour(int column, int row) const;    // 1-based cell, colour number 0-7
  uint8_t attribute(int column, int row) const;
  render::Frame frame() const;

 private:
  std::filesystem::path start_dir_;
  frontend::KeyScript script_;
  pc98::DateTime clock_{1991, 5, 12, 21, 0, 0, 0};
  size_t heap_limit_ = SIZE_MAX;
  std::vector<std::pair<char, std::string>> drives_;
  bool ended_by_script_ = false;
  int checks_given_ = 0;  // checkpoints in the script of the next run
  int checks_run_ = 0;
};

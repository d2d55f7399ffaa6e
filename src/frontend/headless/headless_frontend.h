// No display: the key script is the keyboard and the clock is virtual.
#pragma once

#include <functional>
#include <string>

#include "frontend/key_script.h"
#include "platform/machine.h"

namespace frontend {

class HeadlessFrontEnd : public pc98::FrontEnd {
 public:
  explicit HeadlessFrontEnd(KeyScript script) : script_(std::move(script)) {}

  // Runs once, when the script is used up and the program next asks for a
  // key, before the run ends (the dumps are written there).
  void on_script_end(std::function<void()> fn) { on_end_ = std::move(fn); }
  KeyScript& script() { return script_; }

  void wait_input(int timeout_ms) override;
  void poll_input() override;
  // Nobody's clipboard: the last text offered is kept for whoever drives
  // the run.
  void offer_clipboard(const std::string& utf8) override { clipboard_ = utf8; }
  const std::string& clipboard() const { return clipboard_; }

 private:
  [[noreturn]] void end_of_script();
  bool run_checkpoint();

  KeyScript script_;
  std::function<void()> on_end_;
  std::string clipboard_;
};

}  // namespace frontend

/*
 * Collects a key script, checkpoints and machine settings through chained calls, then runs the
 * whole program on them in one go. Nothing touches the machine until run(), which resets it,
 * applies the settings and hands the script to a headless front end. The screen readers look at
 * the one global machine, so they also work after the run.
 */
#include "support/session.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/headless/headless_frontend.h"
#include "platform/dos/drives.h"
#include "render/cell_text.h"
#include "shell/program_main.h"
#include "support/screen_reader.h"

Session::Session(std::filesystem::path start_dir) : start_dir_(std::move(start_dir)) {}

Session& Session::keys(std::string_view script) {
  std::string error;
  // A script that does not parse throws here, before the program starts.
  if (!frontend::parse_key_script(script, script_, &error)) throw std::invalid_argument(error);
  return *this;
}

Session& Session::check(std::function<void()> fn) {
  frontend::ScriptItem item;
  item.kind = frontend::ScriptItem::Checkpoint;
  ++checks_given_;
  // The callback keeps a pointer to this Session, which must therefore stay in place until run()
  // returns. It counts itself before calling fn, so a checkpoint whose expectations fail still
  // counts as run.
  item.check = [this, fn = std::move(fn)] {
    ++checks_run_;
    fn();
  };
  script_.push_back(std::move(item));
  return *this;
}

Session& Session::clock(const pc98::DateTime& start) {
  clock_ = start;
  return *this;
}

Session& Session::heap_limit(size_t bytes) {
  heap_limit_ = bytes;
  return *this;
}

Session& Session::drive(char letter, std::string host_dir) {
  drives_.emplace_back(letter, std::move(host_dir));
  return *this;
}

int Session::run() {
  // The reset comes first because the clock and heap limit below are set on the machine it leaves.
  pc98::reset_machine();
  auto& m = pc98::machine();
  dos::drives_init(std::filesystem::absolute(start_dir_).string());
  for (const auto& [letter, dir] : drives_) dos::map_drive(letter, dir);
  m.use_virtual_clock(clock_);
  m.set_heap_limit(heap_limit_);
  frontend::HeadlessFrontEnd fe(std::move(script_));
  // A moved-from script has no specified content, and clearing it lets the session take new steps
  // for another run.
  script_.clear();
  const ProgramRun run = run_program(fe);
  ended_by_script_ = run.ended_from_outside;
  // A run that ended before its checkpoints (the exit item reached early,
  // a screen that never waited) must not pass by checking nothing.
  if (checks_run_ != checks_given_)
    ADD_FAILURE() << "the run ended after " << checks_run_ << " of its " << checks_given_ << " checkpoints";
  // Only the checkpoint counts start again; clock, heap limit and drives carry over to a further
  // run.
  checks_given_ = checks_run_ = 0;
  return run.exit_code;
}

std::string Session::row(int row) const { return screen_row(row); }

std::string Session::text_dump() const { return render::text_dump(pc98::machine()); }

bool Session::screen_contains(std::string_view utf8_text) const {
  // Each row is searched by itself, so text that wraps onto the next row is not found.
  for (int r = 1; r <= pc98::kTextRowsMax; ++r)
    if (row(r).find(utf8_text) != std::string::npos) return true;
  return false;
}

int Session::colour(int column, int row) const { return screen_colour(column, row); }

uint8_t Session::attribute(int column, int row) const { return screen_attribute(column, row); }

render::Frame Session::frame() const {
  render::Frame f;
  render::compose(pc98::machine(), true, f);
  return f;
}

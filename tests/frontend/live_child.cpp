// The child side of the live tests: when started with VELDOR_LIVE_CHILD set,
// this test program opens that front end, shows the known screen, echoes the
// code of every key on row 3 and writes what happened to VELDOR_LIVE_RESULT;
// it ends on "x" or when the run is ended from outside. "terminal-width"
// only writes how wide the terminal draws ambiguous characters;
// "terminal-wide" draws for a terminal that draws them wide, with a frame
// and every ANK graphic character on rows 6 and 7.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "frontend/terminal/terminal_frontend.h"
#include "frontend/window/window_frontend.h"
#include "live_harness.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"

namespace {

std::string run_child(pc98::FrontEnd& fe) {
  auto& m = pc98::machine();
  m.set_frontend(&fe);
  std::string codes;
  std::string outcome;
  try {
    for (;;) {
      int k = m.read_key();
      if (k == 'x') {
        outcome = "done";
        break;
      }
      char hex[8];
      std::snprintf(hex, sizeof hex, " %02x", k);
      codes += hex;
      std::string line = "keys:" + codes;
      for (size_t i = 0; i < line.size() && i < 80; ++i) {
        m.text.chars[160 + i] = static_cast<unsigned char>(line[i]);
        m.text.attrs[160 + i] = 0xE1;
      }
    }
  } catch (const pc98::PowerOff&) {
    outcome = "poweroff";
  }
  m.set_frontend(nullptr);
  return outcome + codes;
}

void paint_ambiguous_rows() {
  auto& m = pc98::machine();
  // ┌──┐, then ○ (JIS 0x217B) in a double cell and Z after it.
  const uint16_t frame[] = {0x98, 0x95, 0x95, 0x99};
  for (int i = 0; i < 4; ++i) m.text.chars[static_cast<size_t>(5 * 80 + i)] = frame[i];
  const auto circle = pc98::jis_cells(0x217B);
  m.text.chars[5 * 80 + 6] = circle.left;
  m.text.chars[5 * 80 + 7] = circle.right;
  m.text.chars[5 * 80 + 8] = 'Z';
  int col = 0;
  for (int code = 0x80; code < 0x100; ++code) {
    if (code == 0xA0) code = 0xE0;  // the graphic characters only
    m.text.chars[static_cast<size_t>(6 * 80 + col)] = static_cast<uint16_t>(code);
    ++col;
  }
  for (int i = 5 * 80; i < 7 * 80; ++i) m.text.attrs[static_cast<size_t>(i)] = 0xE1;
}

int child_main(const std::string& role) {
  const char* result_path = std::getenv("VELDOR_LIVE_RESULT");
  paint_live_test_screen();
  std::string result;
  try {
    if (role == "terminal-crash") {
      // Shows the screen, then dies as a crash would.
      frontend::TerminalFrontEnd fe;
      pc98::machine().set_frontend(&fe);
      fe.wait_input(0);
      std::abort();
    } else if (role == "terminal") {
      frontend::TerminalFrontEnd fe;
      result = run_child(fe);
    } else if (role == "terminal-width") {
      frontend::TerminalFrontEnd fe;
      result = fe.ambiguous_width() == frontend::AmbiguousWidth::Wide ? "wide" : "narrow";
    } else if (role == "terminal-wide") {
      paint_ambiguous_rows();
      frontend::TerminalFrontEnd fe({}, {frontend::AmbiguousWidth::Wide});
      result = run_child(fe);
    } else {
      frontend::WindowOptions options;
      const char* dir = std::getenv("VELDOR_LIVE_DIR");
      options.screenshot_dir = dir ? dir : ".";
      if (const char* scale = std::getenv("VELDOR_LIVE_SCALE")) options.scale = std::atoi(scale);
      options.fullscreen = std::getenv("VELDOR_LIVE_FULLSCREEN") != nullptr;
      frontend::WindowFrontEnd fe(std::move(options));
      result = run_child(fe);
    }
  } catch (const std::exception& e) {
    result = std::string("failed ") + e.what();
  }
  if (result_path) std::ofstream(result_path) << result;
  // The terminal as we left it stays for the parent to look at until it
  // sends a line.
  if (role == "terminal" || role == "terminal-wide") {
    char line[16];
    while (std::fgets(line, sizeof line, stdin) == nullptr && std::ferror(stdin) && errno == EINTR)
      std::clearerr(stdin);
  }
  return 0;
}

// Runs before the tests are even registered: the child never reaches them.
const bool g_child = [] {
  std::string role = live_child_role();
  if (!role.empty()) std::exit(child_main(role));
  return false;
}();

}  // namespace

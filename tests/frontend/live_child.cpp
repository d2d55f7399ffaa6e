// The child side of the live tests: when started with VELDOR_LIVE_CHILD set,
// this test program opens that front end, shows the known screen, echoes the
// code of every key on row 3 and writes what happened to VELDOR_LIVE_RESULT;
// it ends on "x" or when the run is ended from outside.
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
  if (role == "terminal") {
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

// Whatever a terminal sends while it is asked for its cursor position: a
// report is found only where a whole one stands, and nothing else is lost.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frontend/terminal/ambiguous_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string in = input;
  const int column = frontend::take_position_report(in);
  if (column < 0) std::abort();
  if (column == 0 && in.size() != input.size()) std::abort();
  if (column > 0) {
    if (in.size() + 6 > input.size()) std::abort();  // ESC [ r ; c R at the least
    if (input.find('R') == std::string::npos) std::abort();
  }
  return 0;
}

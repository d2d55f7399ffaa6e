// Arbitrary bytes (as a log delivers them) through the screen and region
// output, then read back: nothing may land outside text VRAM.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/text_blocks.h"
#include "console/text_region.h"
#include "console/text_screen.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  pc98::reset_machine();
  pc98::machine().work.con_line_mode = data[0] & 1;
  text_init();
  text_locate(data[1] % 90, data[2] % 30);
  const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
  text_puts(text.c_str());

  // A region somewhere on the screen, at least one cell.
  TextRegion saved = current_region;
  const int left = data[3] % 79, top = data[4] % (text_rows - 1);
  current_region.left = static_cast<int16_t>(left);
  current_region.top = static_cast<int16_t>(top);
  current_region.right = static_cast<int16_t>(left + 1 + data[5] % (79 - left));
  current_region.bottom = static_cast<int16_t>(top + 1 + data[5] % (text_rows - 1 - top));
  region_locate(data[1] % 12 - 2, data[2] % 12 - 2);
  region_puts(text.c_str());
  current_region = saved;

  char buffer[2 * 80 * 25 + 1];
  text_read(1, 1, 80 * text_rows, buffer);
  text_read(1 + data[1] % 80, 1 + data[2] % text_rows, 80, buffer);
  return 0;
}

// Any text VRAM and CRT contents must compose and dump without a fault and
// never put a control character into the dump.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/machine.h"
#include "render/cell_text.h"
#include "render/compositor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc98::Machine& m = pc98::machine();
  m.text.chars.fill(0x0020);
  m.text.attrs.fill(0x00E1);
  const size_t plane = sizeof m.text.chars;
  std::memcpy(m.text.chars.data(), data, size < plane ? size : plane);
  if (size > plane) std::memcpy(m.text.attrs.data(), data + plane, size - plane < plane ? size - plane : plane);
  uint8_t crt[4] = {};
  if (size >= 4) std::memcpy(crt, data + size - 4, 4);
  m.crt.mode_byte = crt[0];
  m.crt.cursor_offset = static_cast<uint16_t>(crt[1] | crt[2] << 8);
  m.crt.cursor_shown = crt[3] & 1;
  m.crt.cursor_blinking = crt[3] & 2;

  static render::Frame frame;
  render::compose(m, (crt[3] & 4) != 0, frame);
  std::string dump = render::text_dump(m);
  for (unsigned char c : dump)
    if (c < 0x20 && c != '\n') std::abort();
  return 0;
}

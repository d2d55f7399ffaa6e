// Any text VRAM and CRT contents must compose and dump without a fault and
// never put a control character into the dump.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/machine.h"
#include "render/cell_text.h"
#include "render/compositor.h"
#include "text_cells_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four CRT bytes, then the cells.
  uint8_t crt[4] = {};
  const size_t head = std::min(size, sizeof crt);
  std::copy_n(data, head, crt);
  pc98::Machine& m = pc98::machine();
  const TouchedRows rows = load_text_cells(m.text, data + head, size - head);
  m.crt.mode_byte = crt[0];
  m.crt.cursor_offset = static_cast<uint16_t>(crt[1] | crt[2] << 8);
  m.crt.cursor_shown = crt[3] & 1;
  m.crt.cursor_blinking = crt[3] & 2;

  static render::Frame frame;
  // The cursor's row too, which the input may set anywhere.
  render::compose(m, (crt[3] & 4) != 0, frame, rows.first, rows.count);
  const int cursor_row = m.crt.cursor_offset / 2 / pc98::kTextColumns;
  if (cursor_row < pc98::kTextRowsMax) render::compose(m, (crt[3] & 4) != 0, frame, cursor_row, 1);
  std::string dump = render::text_dump(m);
  for (unsigned char c : dump)
    if (c < 0x20 && c != '\n') std::abort();
  return 0;
}

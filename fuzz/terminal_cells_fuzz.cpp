// Any text VRAM, attributes, line mode and palette must turn into terminal
// cells without a fault: no control character, every double-width character
// followed by its covered half, nothing covered without one; for terminals
// that draw ambiguous characters wide, no ambiguous one in a single cell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frontend/terminal/terminal_cells.h"
#include "platform/machine.h"
#include "text_cells_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Four bytes for the line mode, the machine and the graphics, then the cells.
  uint8_t head_bytes[4] = {};
  const size_t head = std::min(size, sizeof head_bytes);
  std::copy_n(data, head, head_bytes);
  pc98::Machine& m = pc98::machine();
  const TouchedRows rows = load_text_cells(m.text, data + head, size - head);
  m.crt.mode_byte = head_bytes[0];
  m.graphics.has_intensity_plane = head_bytes[1] & 1;
  for (int i = 0; i < 16; ++i)
    m.graphics.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(head_bytes[2] * (i + 1) * 37);
  for (size_t i = 0; i < pc98::kPlaneBytes; i += 97)
    m.graphics.planes[i % 4][i] = static_cast<uint8_t>(head_bytes[3] ^ i);

  static frontend::TermGrid grid;
  const bool wide = (head_bytes[1] & 4) != 0;
  frontend::build_term_grid(m, (head_bytes[1] & 2) != 0, grid,
                            wide ? frontend::AmbiguousWidth::Wide : frontend::AmbiguousWidth::Narrow, rows.first,
                            rows.count);
  for (int i = rows.first * pc98::kTextColumns; i < (rows.first + rows.count) * pc98::kTextColumns; ++i) {
    const frontend::TermCell& c = grid[static_cast<size_t>(i)];
    if (c.ch < 0x20 || (c.ch >= 0x7F && c.ch < 0xA0)) std::abort();
    bool covered_expected = i % pc98::kTextColumns != 0 && grid[static_cast<size_t>(i - 1)].span == 2;
    if ((c.span == 0) != covered_expected) std::abort();
    if (c.span == 2 && i % pc98::kTextColumns == pc98::kTextColumns - 1) std::abort();
    if (wide && c.span == 1 && frontend::is_ambiguous_width(c.ch)) std::abort();
  }
  return 0;
}

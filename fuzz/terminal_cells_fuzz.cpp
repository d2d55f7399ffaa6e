// Any text VRAM, attributes, line mode and palette must turn into terminal
// cells without a fault: no control character, every double-width character
// followed by its covered half, nothing covered without one; for terminals
// that draw ambiguous characters wide, no ambiguous one in a single cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frontend/terminal/terminal_cells.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc98::Machine& m = pc98::machine();
  m.text.chars.fill(0x0020);
  m.text.attrs.fill(0x00E1);
  const size_t plane = sizeof m.text.chars;
  std::memcpy(m.text.chars.data(), data, size < plane ? size : plane);
  if (size > plane) std::memcpy(m.text.attrs.data(), data + plane, size - plane < plane ? size - plane : plane);
  uint8_t tail[4] = {};
  if (size >= 4) std::memcpy(tail, data + size - 4, 4);
  m.crt.mode_byte = tail[0];
  m.graphics.has_intensity_plane = tail[1] & 1;
  for (int i = 0; i < 16; ++i) m.graphics.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(tail[2] * (i + 1) * 37);
  for (size_t i = 0; i < pc98::kPlaneBytes; i += 97)
    m.graphics.planes[i % 4][i] = static_cast<uint8_t>(tail[3] ^ i);

  static frontend::TermGrid grid;
  const bool wide = (tail[1] & 4) != 0;
  frontend::build_term_grid(m, (tail[1] & 2) != 0, grid,
                            wide ? frontend::AmbiguousWidth::Wide : frontend::AmbiguousWidth::Narrow);
  for (int i = 0; i < pc98::kTextCells; ++i) {
    const frontend::TermCell& c = grid[static_cast<size_t>(i)];
    if (c.ch < 0x20 || (c.ch >= 0x7F && c.ch < 0xA0)) std::abort();
    bool covered_expected = i % pc98::kTextColumns != 0 && grid[static_cast<size_t>(i - 1)].span == 2;
    if ((c.span == 0) != covered_expected) std::abort();
    if (c.span == 2 && i % pc98::kTextColumns == pc98::kTextColumns - 1) std::abort();
    if (wide && c.span == 1 && frontend::is_ambiguous_width(c.ch)) std::abort();
  }
  return 0;
}

// Palette mode, the default colours and the palette entries.
#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

// In 0xGRB, bit 0 of the entry number gives blue, bit 1 red and bit 2 green. Table 1 exchanges
// entries 1-7 with 9-15; 0 and 8 are the same in both.
const uint16_t lio_palette_tables[2][16] = {
    {0x000, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF,
     0x777, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA},
    {0x000, 0x00A, 0x0A0, 0x0AA, 0xA00, 0xA0A, 0xAA0, 0xAAA,
     0x777, 0x00F, 0x0F0, 0x0FF, 0xF00, 0xF0F, 0xFF0, 0xFFF},
};

void lio_color1(int background, int border, int foreground, int palette_mode) {
  // 0xFF keeps a colour as it is.
  if (background != 0xFF) lio_state.background = static_cast<uint8_t>(background & 15);
  if (border != 0xFF) lio_state.border = static_cast<uint8_t>(border & 15);
  if (foreground != 0xFF) lio_state.foreground = static_cast<uint8_t>(foreground & 15);
  // Any mode other than 0 and 2 leaves the port as it was.
  if (palette_mode == 2)
    pc98::machine().port_out(0x6A, 1);
  else if (palette_mode == 0)
    pc98::machine().port_out(0x6A, 0);
}

void lio_color2(int entry, uint16_t colour) {
  // Other entries are ignored, as they would index past the 16 palette words.
  if (entry < 0 || entry > 15) return;
  pc98::machine().graphics.palette[static_cast<size_t>(entry)] =
      static_cast<uint16_t>(colour & 0xFFF);
}

void load_palette_table(int table) {
  // Every table number but 0 picks table 1, so the index stays in range.
  const uint16_t* values = lio_palette_tables[table == 0 ? 0 : 1];
  for (int i = 0; i < 16; ++i) lio_color2(i, values[i]);
}

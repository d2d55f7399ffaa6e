// Shift_JIS and JIS X 0208 codes (first byte in the high byte). Text VRAM
// holds JIS codes, so the machine's console, the character generator and
// the text screen all convert with these.
#pragma once

#include <cstdint>

namespace pc98 {

constexpr uint16_t sjis_to_jis(uint16_t code) {
  int s1 = code >> 8;
  int s2 = code & 0xFF;
  int j1 = s1 <= 0x9F ? 2 * (s1 - 0x71) + 1 : 2 * (s1 - 0xB1) + 1;
  int t = s2 > 0x7F ? s2 - 1 : s2;
  int j2;
  if (t >= 0x9E) {
    j2 = t - 0x7D;
    ++j1;
  } else {
    j2 = t - 0x1F;
  }
  return static_cast<uint16_t>(((j1 & 0xFF) << 8) | (j2 & 0xFF));
}

constexpr uint16_t jis_to_sjis(uint16_t code) {
  int j1 = code >> 8;
  int j2 = code & 0xFF;
  int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  int s2;
  if (j1 & 1) {
    s2 = j2 + 0x1F;
    if (s2 >= 0x7F) ++s2;
  } else {
    s2 = j2 + 0x7E;
  }
  return static_cast<uint16_t>(((s1 & 0xFF) << 8) | (s2 & 0xFF));
}

}  // namespace pc98

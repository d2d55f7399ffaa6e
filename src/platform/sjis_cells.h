// Shift-JIS bytes and the double-width cells of text VRAM, both ways. Every
// writer of cells (the machine's console, the text screen, output regions)
// and every reader (text read-back, the renderer, the terminal) goes through
// here, so a character always takes the same two cells.
//
// A cell pair: the left cell holds j1 - 0x20 in its low byte and j2 in its
// high byte, the right cell the same with bit 7 of the high byte set (j1 j2
// the JIS X 0208 code).
//
// Malformed input: a lead byte and the byte after it always make one
// double-width character, whatever that byte is, so output never loses its
// place. When the second byte is not a trail byte (a control byte, a space,
// 0x7F, 0xFD-0xFF) the pair holds no character and shows the geta mark
// (JIS 0x222E), the mark Japanese software has long shown for what it
// cannot show. A lead byte at the end of a string stays pending until the
// writer's next byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc98 {

// Lead byte of a two-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
constexpr bool is_sjis_lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// Trail byte of a two-byte Shift-JIS character (0x40-0x7E, 0x80-0xFC).
constexpr bool is_sjis_trail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Length of the character at s[i]: 2 for a lead byte followed by a trail
// byte, else 1.
constexpr size_t sjis_char_length(std::string_view s, size_t i) {
  return is_sjis_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size() &&
                 is_sjis_trail(static_cast<uint8_t>(s[i + 1]))
             ? 2
             : 1;
}

// The cut of `text` at `limit` bytes that ends between characters as the
// screen pairs them (a lead byte with whatever byte follows it): its
// length, one less than the limit where a lead byte would lose its second
// byte. So a cut never leaves a half character pending on the screen.
// The byte before a run of lead-range bytes ends a character (a trail byte
// or a single one), so the run pairs up from its first byte: an odd run
// before the cut ends in a lead byte cut off from its second.
constexpr size_t sjis_cut(std::string_view text, size_t limit) {
  const size_t n = text.size() < limit ? text.size() : limit;
  size_t run = 0;
  while (run < n && is_sjis_lead(static_cast<uint8_t>(text[n - 1 - run]))) ++run;
  return run % 2 ? n - 1 : n;
}

// Where the longest tail of `text` of at most `limit` bytes that begins
// between characters starts (the same pairing as sjis_cut).
constexpr size_t sjis_tail(std::string_view text, size_t limit) {
  size_t start = 0;
  while (text.size() - start > limit) start += is_sjis_lead(static_cast<uint8_t>(text[start])) ? 2u : 1u;
  return start < text.size() ? start : text.size();
}

// Copies `text` into a record field, NUL-terminated, cut to fit.
template <size_t N>
void sjis_fit(char (&field)[N], std::string_view text) {
  const size_t n = sjis_cut(text, N - 1);
  text.copy(field, n);
  field[n] = '\0';
}

// Shift_JIS and JIS X 0208 codes, first byte in the high byte.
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

constexpr uint16_t kGetaMarkJis = 0x222E;

struct CellPair {
  uint16_t left = 0x0020;
  uint16_t right = 0x0020;
};

// The two cells of a JIS code.
constexpr CellPair jis_cells(uint16_t jis) {
  const auto row = static_cast<uint16_t>(((jis >> 8) - 0x20) & 0xFF);
  const auto j2 = static_cast<uint16_t>(jis & 0x7F);
  return {static_cast<uint16_t>(row | j2 << 8), static_cast<uint16_t>(row | (j2 | 0x80) << 8)};
}

// The two cells of a lead byte and the byte that completes it.
constexpr CellPair sjis_cells(uint8_t lead, uint8_t second) {
  if (!is_sjis_trail(second)) return jis_cells(kGetaMarkJis);
  return jis_cells(sjis_to_jis(static_cast<uint16_t>(lead << 8 | second)));
}

// A cell whose high byte is non-zero is half of a double-width character;
// bit 7 of the high byte marks the right half.
constexpr bool is_double_width_cell(uint16_t cell) { return (cell >> 8) != 0; }
constexpr bool is_right_half(uint16_t cell) { return (cell & 0x8000) != 0; }

// JIS code of a double-width half: JIS row low byte + 0x20, the high byte
// without its right-half bit. 0 when the low byte names no JIS row at all.
constexpr uint16_t cell_jis(uint16_t cell) {
  int j1 = (cell & 0xFF) + 0x20;
  if (j1 > 0xFF) return 0;
  return static_cast<uint16_t>(j1 << 8 | ((cell >> 8) & 0x7F));
}

// Shift-JIS code of the double-width character a half belongs to.
constexpr uint16_t cell_sjis(uint16_t cell) { return jis_to_sjis(cell_jis(cell)); }

}  // namespace pc98

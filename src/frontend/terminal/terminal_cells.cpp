#include "frontend/terminal/terminal_cells.h"

#include <algorithm>
#include <array>
#include <utility>

#include "render/cell_text.h"
#include "render/compositor.h"

namespace frontend {

namespace {

// Each bit of a byte moved to the lowest bit of its own nibble.
constexpr auto kNibbles = [] {
  std::array<uint32_t, 256> t{};
  for (uint32_t b = 0; b < 256; ++b)
    for (uint32_t bit = 0; bit < 8; ++bit) t[b] |= ((b >> bit) & 1) << (4 * bit);
  return t;
}();

// The most frequent colour number among the dots of a box: rows y0 to y1 of
// the dots `first_bit` down to `last_bit` of a byte column.
int majority_colour(const pc98::GraphicScreen& g, int column, int y0, int y1, int first_bit = 7,
                    int last_bit = 0) {
  const uint8_t intensity = g.has_intensity_plane ? 0xFF : 0x00;
  // Most boxes are of one colour: every plane all set or all clear in
  // every row of them. That colour needs no counting.
  const auto bits = static_cast<uint8_t>((0xFFu >> (7 - first_bit)) & (0xFFu << last_bit));
  auto plane_byte = [&](int plane, int y) {
    const size_t off = static_cast<size_t>(y * pc98::kPlaneStride + column);
    const uint8_t b = g.planes[static_cast<size_t>(plane)][off] & bits;
    return plane == 3 ? static_cast<uint8_t>(b & intensity) : b;
  };
  int solid = 0;
  for (int plane = 0; plane < 4 && solid >= 0; ++plane) {
    const uint8_t first = plane_byte(plane, y0);
    if (first != 0 && first != bits) solid = -1;
    for (int y = y0 + 1; y < y1 && solid >= 0; ++y)
      if (plane_byte(plane, y) != first) solid = -1;
    if (solid >= 0 && first) solid |= 1 << plane;
  }
  if (solid >= 0) return solid;

  int count[16] = {};
  for (int y = y0; y < y1; ++y) {
    // The colour numbers of the row's eight dots, a nibble each.
    const uint32_t dots = kNibbles[plane_byte(0, y)] | kNibbles[plane_byte(1, y)] << 1 |
                          kNibbles[plane_byte(2, y)] << 2 | kNibbles[plane_byte(3, y)] << 3;
    for (int bit = first_bit; bit >= last_bit; --bit) ++count[(dots >> (4 * bit)) & 15];
  }
  int best = 0;
  for (int c = 1; c < 16; ++c)
    if (count[c] > count[best]) best = c;
  return best;
}

uint32_t graphic_rgb(const pc98::GraphicScreen& g, int colour) {
  return render::palette_rgb(g.palette[static_cast<size_t>(colour)]);
}

// A blank cell: the graphics in two halves, one drawn by the `half` block
// character, the other as the background.
TermCell graphics_cell(uint32_t drawn, uint32_t background, char32_t half) {
  TermCell cell;
  cell.fg = drawn;
  cell.bg = background;
  cell.ch = drawn == background ? U' ' : half;
  return cell;
}

struct StandIn {
  char32_t ambiguous;
  char32_t stand_in;  // U' ' with `fill`: the cell in the text colour
  bool fill = false;
  // The cell's colours swapped: the stand-in draws the other part.
  bool swap = false;
};

// The ambiguous characters of the ANK table with the nearest shape of one
// width everywhere: ASCII, the half-width forms, neutral symbols.
constexpr StandIn kStandIns[] = {
    {U'\u00A7', U'S'},      {U'\u00B6', U'P'},      {U'\u00D7', U'x'},
    {U'\u2022', U'\u2219'}, {U'\u2190', U'\uFFE9'}, {U'\u2191', U'\uFFEA'},
    {U'\u2192', U'\uFFEB'}, {U'\u2193', U'\uFFEC'}, {U'\u2195', U'\u21A8'},
    {U'\u21D2', U'>'},
    // Frames.
    {U'\u2500', U'-'}, {U'\u2502', U'|'}, {U'\u250C', U'+'}, {U'\u2510', U'+'},
    {U'\u2514', U'+'}, {U'\u2518', U'+'}, {U'\u251C', U'+'}, {U'\u2524', U'+'},
    {U'\u252C', U'+'}, {U'\u2534', U'+'}, {U'\u253C', U'+'}, {U'\u2550', U'='},
    {U'\u255E', U'+'}, {U'\u2561', U'+'}, {U'\u256A', U'+'}, {U'\u256D', U'+'},
    {U'\u256E', U'+'}, {U'\u256F', U'+'}, {U'\u2570', U'+'}, {U'\u2571', U'/'},
    {U'\u2572', U'\\'}, {U'\u2573', U'X'},
    // Blocks: up to half a cell a line, more the whole cell; the left half
    // is the right one in swapped colours.
    {U'\u2581', U'_'}, {U'\u2582', U'_'}, {U'\u2583', U'_'}, {U'\u2584', U'_'},
    {U'\u2585', U' ', true}, {U'\u2586', U' ', true}, {U'\u2587', U' ', true},
    {U'\u2588', U' ', true}, {U'\u2589', U' ', true}, {U'\u258A', U' ', true},
    {U'\u258B', U' ', true}, {U'\u258C', kRightHalfBlock, false, true},
    {U'\u258D', U'|'}, {U'\u258E', U'|'}, {U'\u258F', U'|'}, {U'\u2594', U'-'},
    {U'\u2595', U'|'},
    // Shapes.
    {U'\u25A0', U'\uFFED'}, {U'\u25A1', U'\u25AB'}, {U'\u25B2', U'\u25B4'},
    {U'\u25BC', U'\u25BE'}, {U'\u25C6', U'\u2666'}, {U'\u25C7', U'\u25CA'},
    {U'\u25CB', U'\uFFEE'}, {U'\u25CF', U'*'},      {U'\u25E2', U'/'},
    {U'\u25E3', U'\\'},    {U'\u25E4', U'/'},      {U'\u25E5', U'\\'},
    {U'\u2640', U'f'},      {U'\u2642', U'm'},      {U'\u2660', U'S'},
    {U'\u2661', U'H'},      {U'\u2663', U'C'},      {U'\u2664', U'S'},
    {U'\u2665', U'H'},      {U'\u2667', U'C'},      {U'\u266A', U'\u266B'},
};

// Gives a single cell's ambiguous character its stand-in.
void stand_in(TermCell& cell) {
  if (!is_ambiguous_width(cell.ch)) return;
  for (const StandIn& s : kStandIns) {
    if (s.ambiguous != cell.ch) continue;
    cell.ch = s.stand_in;
    if (s.fill) {
      cell.bg = cell.fg;
      cell.reverse = !cell.reverse;  // solid on a terminal without colour too
    }
    if (s.swap) std::swap(cell.fg, cell.bg);
    return;
  }
  cell.ch = U'?';  // one the table lacks (the tests see that none does)
}

}  // namespace

void build_term_grid(const pc98::Machine& m, bool blink_on, TermGrid& out,
                     AmbiguousWidth ambiguous, int first_row, int rows) {
  const bool wide = ambiguous == AmbiguousWidth::Wide;
  const auto& g = m.graphics;
  // Cells are 16 dots high in either line mode; below the text rows of the
  // 20-line mode only the graphics show.
  const int text_rows = m.crt.rows();
  constexpr int cell_h = pc98::kGraphicHeight / pc98::kTextRowsMax;
  out.fill(TermCell{});
  const int end_row = std::min(first_row + rows, pc98::kTextRowsMax);
  for (int row = std::max(first_row, 0); row < end_row; ++row) {
    const int y0 = row * cell_h;
    for (int col = 0; col < pc98::kTextColumns; ++col) {
      TermCell& cell = out[static_cast<size_t>(row * pc98::kTextColumns + col)];
      if (col > 0 && out[static_cast<size_t>(row * pc98::kTextColumns + col - 1)].span == 2) {
        cell.span = 0;
        continue;
      }
      // The upper half block is ambiguous, the right half block is not.
      auto blank = [&] {
        if (wide)
          return graphics_cell(graphic_rgb(g, majority_colour(g, col, y0, y0 + cell_h, 3, 0)),
                               graphic_rgb(g, majority_colour(g, col, y0, y0 + cell_h, 7, 4)),
                               kRightHalfBlock);
        return graphics_cell(graphic_rgb(g, majority_colour(g, col, y0, y0 + cell_h / 2)),
                             graphic_rgb(g, majority_colour(g, col, y0 + cell_h / 2, y0 + cell_h)),
                             kUpperHalfBlock);
      };
      const uint16_t attr = m.text.attrs[static_cast<size_t>(row * pc98::kTextColumns + col)];
      const bool lit = row < text_rows && (attr & pc98::kAttrShown) &&
                       (blink_on || !(attr & pc98::kAttrBlink));
      if (!lit) {
        cell = blank();
        continue;
      }
      render::CellChar c = render::cell_char(m.text, row, col);
      const bool reverse = attr & pc98::kAttrReverse;
      const bool underline = attr & pc98::kAttrUnderline;
      if (c.ch == U' ' && !reverse && !underline) {
        cell = blank();
        continue;
      }
      const uint32_t text = render::text_rgb(pc98::attr_colour(attr));
      const uint32_t beneath = graphic_rgb(g, majority_colour(g, col, y0, y0 + cell_h));
      cell.ch = c.ch;
      cell.fg = reverse ? beneath : text;
      cell.bg = reverse ? text : beneath;
      cell.underline = underline;
      cell.reverse = reverse;
      cell.span = (c.width == 2 && col + 1 < pc98::kTextColumns) ? 2 : 1;
      // A double cell's character covers both columns whatever its width.
      if (wide && cell.span == 1) stand_in(cell);
    }
  }
}

}  // namespace frontend

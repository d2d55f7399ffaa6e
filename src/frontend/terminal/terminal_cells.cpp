#include "frontend/terminal/terminal_cells.h"

#include <algorithm>

#include "render/cell_text.h"
#include "render/compositor.h"

namespace frontend {

namespace {

// The most frequent colour number among the dots of a box.
int majority_colour(const pc98::GraphicScreen& g, int column, int y0, int y1) {
  int count[16] = {};
  const uint8_t intensity = g.has_intensity_plane ? 0xFF : 0x00;
  for (int y = y0; y < y1; ++y) {
    size_t off = static_cast<size_t>(y * pc98::kPlaneStride + column);
    uint8_t p0 = g.planes[0][off], p1 = g.planes[1][off], p2 = g.planes[2][off],
            p3 = g.planes[3][off] & intensity;
    for (int bit = 7; bit >= 0; --bit) {
      int c = ((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2) |
              (((p3 >> bit) & 1) << 3);
      ++count[c];
    }
  }
  int best = 0;
  for (int c = 1; c < 16; ++c)
    if (count[c] > count[best]) best = c;
  return best;
}

uint32_t graphic_rgb(const pc98::GraphicScreen& g, int colour) {
  return render::palette_rgb(g.palette[static_cast<size_t>(colour)]);
}

TermCell graphics_cell(uint32_t top, uint32_t bottom) {
  TermCell cell;
  if (top == bottom) {
    cell.ch = U' ';
    cell.fg = top;
    cell.bg = top;
  } else {
    cell.ch = kUpperHalfBlock;
    cell.fg = top;
    cell.bg = bottom;
  }
  return cell;
}

}  // namespace

void build_term_grid(const pc98::Machine& m, bool blink_on, TermGrid& out, int first_row, int rows) {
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
      const uint32_t top = graphic_rgb(g, majority_colour(g, col, y0, y0 + cell_h / 2));
      const uint32_t bottom = graphic_rgb(g, majority_colour(g, col, y0 + cell_h / 2, y0 + cell_h));
      const uint16_t attr = m.text.attrs[static_cast<size_t>(row * pc98::kTextColumns + col)];
      const bool lit = row < text_rows && (attr & pc98::kAttrShown) &&
                       (blink_on || !(attr & pc98::kAttrBlink));
      if (!lit) {
        cell = graphics_cell(top, bottom);
        continue;
      }
      render::CellChar c = render::cell_char(m.text, row, col);
      const bool reverse = attr & pc98::kAttrReverse;
      const bool underline = attr & pc98::kAttrUnderline;
      if (c.ch == U' ' && !reverse && !underline) {
        cell = graphics_cell(top, bottom);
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
    }
  }
}

}  // namespace frontend

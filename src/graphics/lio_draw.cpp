// Dots, lines, boxes, the view port and clearing the screen.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/lio.h"
#include "graphics/lio_state.h"
#include "platform/machine.h"

namespace {

using pc98::kGraphicHeight;
using pc98::kGraphicWidth;
using pc98::kPlaneStride;

// Coordinates travel as 16-bit words.
int word(int v) { return static_cast<int16_t>(v); }

// A colour byte of 0xFF stands for the foreground colour of lio_color1.
int drawing_colour(int colour) { return (colour & 0xFF) == 0xFF ? lio_state.foreground : colour; }

// Draws the line with a 16-dot style pattern (bit 15 first), both ends in.
void draw_line(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  // Solid level lines take the span's byte-wise way, which needs its ends in left-to-right order.
  // Dashed ones must go dot by dot to follow the pattern.
  if (pattern == 0xFFFF && y1 == y2) {
    lio_span(std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  // Dot by dot straight into the planes, as lio_plot would.
  auto& g = pc98::machine().graphics;
  // Masked once for the whole line. Each dot then writes all four planes, clearing as well as
  // setting bits, so nothing of the old colour shows through.
  int kept = lio_kept_colour(colour);
  auto plot = [&](int x, int y) {
    if (!lio_in_view(x, y)) return;
    auto at = static_cast<size_t>(y * kPlaneStride + x / 8);
    auto mask = static_cast<uint8_t>(0x80 >> (x & 7));
    for (size_t p = 0; p < 4; ++p) {
      uint8_t& b = g.planes[p][at];
      b = (kept >> p) & 1 ? static_cast<uint8_t>(b | mask) : static_cast<uint8_t>(b & ~mask);
    }
  };
  // Bresenham's method with dy kept negative, so one error term serves all directions. From (0,0)
  // to (4,2): dx = 4, dy = -2, err = 2, and the dots are (0,0), (1,1), (2,1), (3,2), (4,2).
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int bit = 15;
  for (;;) {
    if ((pattern >> bit) & 1) plot(x1, y1);
    // Adding 15 modulo 16 steps down one bit and goes from 0 back to 15. It moves on for clipped
    // dots too, so the view's edge does not shift the dashes.
    bit = (bit + 15) & 15;
    // Tested after plotting, so the end dot is drawn and a line of one point gives one dot.
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

// The edges run round the box, each starting its pattern afresh at bit 15.
void draw_box(int x1, int y1, int x2, int y2, int colour, uint16_t pattern) {
  draw_line(x1, y1, x2, y1, colour, pattern);
  draw_line(x2, y1, x2, y2, colour, pattern);
  draw_line(x2, y2, x1, y2, colour, pattern);
  draw_line(x1, y2, x1, y1, colour, pattern);
}

void fill_box(int x1, int y1, int x2, int y2, int edge, int inside) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int y = y1; y <= y2; ++y) {
    // A box under three dots wide has no inside, so its rows are all edge.
    if (y == y1 || y == y2 || x2 - x1 < 2) {
      lio_span(x1, x2, y, edge);
    } else {
      lio_plot(x1, y, edge);
      lio_span(x1 + 1, x2 - 1, y, inside);
      lio_plot(x2, y, edge);
    }
  }
}

}  // namespace

void lio_reset_view() {
  lio_state.view_x1 = 0;
  lio_state.view_y1 = 0;
  lio_state.view_x2 = kGraphicWidth - 1;
  lio_state.view_y2 = kGraphicHeight - 1;
}

// Without the intensity plane bit 3 is dropped: colour 12 is kept as 4, and 8 as 0.
int lio_kept_colour(int colour) {
  return pc98::machine().graphics.has_intensity_plane ? (colour & 15) : (colour & 7);
}

bool lio_in_view(int x, int y) {
  return x >= lio_state.view_x1 && x <= lio_state.view_x2 && y >= lio_state.view_y1 &&
         y <= lio_state.view_y2;
}

void lio_plot(int x, int y, int colour) {
  if (lio_in_view(x, y)) pc98::machine().graphics.set_dot(x, y, colour);
}

void lio_span(int x1, int x2, int y, int colour) {
  if (y < lio_state.view_y1 || y > lio_state.view_y2) return;
  // The only bounds check before plane memory is written. It relies on the view lying within the
  // screen, which lio_view and lio_reset_view see to.
  x1 = std::max(x1, lio_state.view_x1);
  x2 = std::min(x2, lio_state.view_x2);
  if (x1 > x2) return;
  colour = lio_kept_colour(colour);
  int first = x1 >> 3, last = x2 >> 3;
  auto head = static_cast<uint8_t>(0xFF >> (x1 & 7));
  auto tail = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  // With both ends in one byte only the common bits may change: 2..5 gives 0x3F & 0xFC = 0x3C.
  if (first == last) head = tail = static_cast<uint8_t>(head & tail);
  auto& g = pc98::machine().graphics;
  for (size_t p = 0; p < 4; ++p) {
    uint8_t* row = g.planes[p].data() + y * kPlaneStride;
    bool on = (colour >> p) & 1;
    auto put = [&](int i, uint8_t mask) {
      row[i] = on ? static_cast<uint8_t>(row[i] | mask) : static_cast<uint8_t>(row[i] & ~mask);
    };
    put(first, head);
    if (last > first) {
      if (last > first + 1)
        std::memset(row + first + 1, on ? 0xFF : 0x00, static_cast<size_t>(last - first - 1));
      put(last, tail);
    }
  }
}

void lio_view(int x1, int y1, int x2, int y2, int area_colour, int border_colour) {
  // As a 16-bit word 65535 becomes -1, which the clamp below then turns into 0.
  x1 = word(x1), y1 = word(y1), x2 = word(x2), y2 = word(y2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  lio_state.view_x1 = std::clamp(x1, 0, kGraphicWidth - 1);
  lio_state.view_y1 = std::clamp(y1, 0, kGraphicHeight - 1);
  lio_state.view_x2 = std::clamp(x2, 0, kGraphicWidth - 1);
  lio_state.view_y2 = std::clamp(y2, 0, kGraphicHeight - 1);
  // The new view is already in force, so these spans fill exactly its clamped area.
  if (area_colour != 0xFF) {
    for (int y = lio_state.view_y1; y <= lio_state.view_y2; ++y)
      lio_span(lio_state.view_x1, lio_state.view_x2, y, area_colour);
  }
  if (border_colour != 0xFF) {
    // The border runs just outside the view port.
    auto& g = pc98::machine().graphics;
    int bx1 = lio_state.view_x1 - 1, by1 = lio_state.view_y1 - 1;
    int bx2 = lio_state.view_x2 + 1, by2 = lio_state.view_y2 + 1;
    int c = lio_kept_colour(border_colour);
    // Set directly rather than through lio_plot, which would clip these dots as outside the view.
    for (int x = bx1; x <= bx2; ++x) g.set_dot(x, by1, c), g.set_dot(x, by2, c);
    for (int y = by1; y <= by2; ++y) g.set_dot(bx1, y, c), g.set_dot(bx2, y, c);
  }
}

void lio_cls() {
  // Clears to colour 0, whatever background lio_color1 has set.
  for (auto& plane : pc98::machine().graphics.planes) plane.fill(0);
}

void lio_pset(int x, int y, int colour) { lio_plot(word(x), word(y), drawing_colour(colour)); }

int lio_point(int x, int y) {
  x = word(x), y = word(y);
  if (!lio_in_view(x, y)) return -1;
  return pc98::machine().graphics.dot(x, y);
}

void lio_line(int x1, int y1, int x2, int y2, int colour, int kind, int style_switch,
              int style) {
  x1 = word(x1), y1 = word(y1), x2 = word(x2), y2 = word(y2);
  colour = drawing_colour(colour);
  switch (kind) {
    case kLine:
    case kBox: {
      // The style counts as a dot pattern only with switch 1; otherwise all 16 bits are on, giving
      // a solid line.
      auto pattern = static_cast<uint16_t>(style_switch == 1 ? style : 0xFFFF);
      if (kind == kLine)
        draw_line(x1, y1, x2, y2, colour, pattern);
      else
        draw_box(x1, y1, x2, y2, colour, pattern);
      break;
    }
    case kFilledBox:
      // The inside colour does not pass through drawing_colour, so 0xFF here means its low bits,
      // colour 15 (7 without the intensity plane), and not the foreground.
      fill_box(x1, y1, x2, y2, colour, style_switch == 1 ? (style & 0xFF) : colour);
      break;
    default:
      break;
  }
}

// The 640x400 picture: graphic planes through the palette, the text layer on
// top (lit dots in the cell's colour, unlit dots show the graphics).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace render {

constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 400;

struct Frame {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kFrameWidth * kFrameHeight);  // 0x00RRGGBB
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * kFrameWidth + x)]; }
};

// 0x00RRGGBB of a 12-bit 0xGRB palette value and of a digital text colour.
uint32_t palette_rgb(uint16_t grb);
uint32_t text_rgb(int colour);

// Composes the frame. `blink_on`: the phase in which blinking text and the
// blinking cursor are lit. Only the dot rows of text rows `first_row` to
// `first_row + rows - 1` are drawn; the rest of `out` stays as it was.
void compose(const pc98::Machine& m, bool blink_on, Frame& out, int first_row = 0,
             int rows = pc98::kTextRowsMax);

// Blink phase of the machine's clock (about 0.5 s on, 0.5 s off).
bool blink_phase(uint64_t monotonic_ms);

}  // namespace render

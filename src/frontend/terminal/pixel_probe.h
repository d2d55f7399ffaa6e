// Finds out whether the terminal draws sixel graphics and how large its
// cells are, by asking it: the primary device attributes (a 4 among them
// is sixel) and the cell or text-area size in pixels, else the size the
// pseudo terminal was given.
#pragma once

#include <string>

namespace frontend {

struct PixelProbe {
  bool sixel = false;
  int cell_width = 0, cell_height = 0;  // pixels; 0 when the terminal did not say
};

// Talks to the terminal on `in_fd`/`out_fd` (in its own raw mode, given back
// afterwards) before anything is drawn. No answer within `timeout_ms`: no
// sixel. Bytes that came in besides the answers are appended to `typed`.
PixelProbe probe_pixels(int in_fd, int out_fd, int timeout_ms, std::string& typed);

// The first complete answer of each kind in `in`, taken out of it; false
// while there is none. Device attributes: ESC [ ? Ps ; ... c. Sizes:
// ESC [ kind ; height ; width t (kind 6 a cell, 4 the text area).
bool take_attributes_report(std::string& in, bool& sixel);
bool take_size_report(std::string& in, int kind, int& width, int& height);

}  // namespace frontend

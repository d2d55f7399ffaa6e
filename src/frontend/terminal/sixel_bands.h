// The composed picture as sixel graphics, scaled by a whole factor and cut
// into bands of terminal cell rows: only the bands that changed since the
// last picture are sent again.
#pragma once

#include <string>
#include <vector>

#include "render/compositor.h"

namespace frontend {

class SixelBands {
 public:
  // The picture scaled by `scale` on cells `cell_height` pixels high.
  SixelBands(int scale, int cell_height) : scale_(scale), cell_height_(cell_height) {}

  // How many cell rows the picture covers.
  int cell_rows() const;
  // Sixel images of the bands that differ from the last picture (all of
  // them with `whole`), each preceded by `place(r)`, the cursor movement
  // to cell row r of the picture.
  template <typename Place>
  std::string update(const render::Frame& frame, bool whole, Place place) {
    std::string out;
    const int rows = cell_rows();
    for (int r = 0; r < rows;) {
      if (!whole && !band_changed(frame, r)) {
        ++r;
        continue;
      }
      int end = r + 1;
      while (end < rows && (whole || band_changed(frame, end))) ++end;
      out += place(r);
      out += encode(frame, r, end);
      r = end;
    }
    last_ = frame;
    have_last_ = true;
    return out;
  }

 private:
  bool band_changed(const render::Frame& frame, int cell_row) const;
  // Cell rows first..end-1 of the picture, scaled, as one sixel image.
  std::string encode(const render::Frame& frame, int first, int end) const;
  int first_dot_row(int cell_row) const;  // of the unscaled picture

  int scale_;
  int cell_height_;
  render::Frame last_;
  bool have_last_ = false;
};

}  // namespace frontend

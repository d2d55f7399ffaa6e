// Setting a line of text down a column: HarfBuzz shapes it top to bottom,
// so the font's vertical forms (vert, vrt2) turn brackets, place 、。 at
// the top right of their cell, stand ー and … on end and move small kana.
// Half-width katakana is set as the full-width kana it stands for, a
// voiced or semi-voiced mark joined to the kana before it; what the PDF
// gives back for copying is that full-width kana. A run of exactly two
// half-width digits is set across the column in the space of one
// character (a single digit stands upright by itself). A character the
// first font lacks comes from the second, or else is set as 〓.
#pragma once

#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book_pdf/glyph_ids.h"
#include "book_pdf/shaping_font.h"

namespace book_pdf {

// One glyph down the column, in thousandths of the text size.
struct SetGlyph {
  uint8_t font = 0;  // 0 the first font, 1 the second
  uint16_t cid = 0;
  // What the shaper moved beyond the PDF metrics of the CID: further down
  // after the glyph (negative: up), and the glyph itself raised.
  int32_t extra_advance = 0;
  int32_t raise = 0;
};

struct SetLine {
  std::vector<SetGlyph> glyphs;
  int length = 0;   // the whole advance down the column
  int missing = 0;  // characters neither font has
  // A pair of digits across the column: text extraction takes the two
  // side by side for two characters on top of each other (it gives every
  // character of vertical text a whole em), so such a line carries its
  // text (the characters set) for the PDF to give back whole.
  bool has_pair = false;
  std::u32string text;
};

class VerticalSetter {
 public:
  // `second` may be null. The tables take the CIDs of the glyphs set.
  VerticalSetter(const ShapingFont& first, CidTable& first_ids, const ShapingFont* second, CidTable* second_ids);
  ~VerticalSetter();
  VerticalSetter(const VerticalSetter&) = delete;
  VerticalSetter& operator=(const VerticalSetter&) = delete;

  void set(std::string_view utf8, SetLine& line);

 private:
  struct Face {
    const ShapingFont* font;
    CidTable* ids;
  };
  void shape_run(size_t from, size_t to, uint8_t font, SetLine& line);
  void set_pair(size_t at, uint8_t font, SetLine& line);

  Face faces_[2];
  hb_buffer_t* buffer_;
  std::u32string chars_;
  std::vector<uint8_t> font_of_;
};

// The characters a UTF-8 text is set as: half-width katakana made full
// width, control characters dropped, malformed bytes as U+FFFD.
std::u32string characters_to_set(std::string_view utf8);

}  // namespace book_pdf

// A font file opened for HarfBuzz: shaping at 1000 units to the em, so
// every position and metric it gives is in the thousandths of the text
// size that PDF font metrics use.
#pragma once

#include <hb.h>

#include <cstdint>
#include <string>

#include "book_pdf/font_files.h"

namespace book_pdf {

class ShapingFont {
 public:
  ShapingFont() = default;
  ~ShapingFont();
  ShapingFont(const ShapingFont&) = delete;
  ShapingFont& operator=(const ShapingFont&) = delete;

  // False, with `error` set, when the file is missing or no font HarfBuzz
  // can read (an OpenType, TrueType or TrueType collection face).
  bool open(const FontFile& file, std::string& error);

  hb_font_t* font() const { return font_; }
  hb_face_t* face() const { return face_; }
  unsigned glyph_count() const { return glyph_count_; }
  const std::string& postscript_name() const { return postscript_name_; }

  // The glyph of a character, 0 when the font has none.
  uint32_t glyph_of(char32_t c) const;
  int h_advance(uint32_t glyph) const;
  int v_advance(uint32_t glyph) const;  // negative: downwards
  // Where the vertical origin lies from the horizontal one.
  void v_origin(uint32_t glyph, int& x, int& y) const;

 private:
  hb_blob_t* blob_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned glyph_count_ = 0;
  std::string postscript_name_;
};

}  // namespace book_pdf

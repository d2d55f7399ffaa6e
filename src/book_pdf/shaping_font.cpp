/*
 * Opens one face of a font file through HarfBuzz and answers questions about its glyphs. open()
 * builds blob, face and font in that order and must succeed before the metrics are asked for.
 */
#include "book_pdf/shaping_font.h"

#include <hb-ot.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace book_pdf {

namespace {

constexpr int kUnitsPerEm = 1000;

// PDF names take no spaces or delimiters.
std::string pdf_name_safe(std::string name) {
  // Bytes outside printable ASCII are replaced too, whether char is signed or not: "A(1)" becomes
  // "A-1-".
  for (char& c : name)
    if (c <= ' ' || c > '~' || std::strchr("()<>[]{}/%#", c)) c = '-';
  return name;
}

}  // namespace

ShapingFont::~ShapingFont() {
  // HarfBuzz takes null here, so a font that failed to open part of the way is released as well.
  hb_font_destroy(font_);
  hb_face_destroy(face_);
  hb_blob_destroy(blob_);
}

bool ShapingFont::open(const FontFile& file, std::string& error) {
  struct stat st {};
  // Asked first for the sake of errno, as HarfBuzz gives no reason when it fails.
  if (::stat(file.path.c_str(), &st) != 0) {
    error = file.path + ": cannot be read (" + std::strerror(errno) + ")";
    return false;
  }
  blob_ = hb_blob_create_from_file_or_fail(file.path.c_str());
  if (!blob_) {
    error = file.path + ": cannot be read";
    return false;
  }
  // The count is 0 for a file that is no font, so index 0 is refused as well.
  if (file.index >= hb_face_count(blob_)) {
    error = file.path + ": not a font HarfBuzz can read (OpenType, TrueType or TTC)";
    return false;
  }
  face_ = hb_face_create(blob_, file.index);
  glyph_count_ = hb_face_get_glyph_count(face_);
  if (glyph_count_ == 0) {
    error = file.path + ": not a font HarfBuzz can read (OpenType, TrueType or TTC)";
    return false;
  }
  font_ = hb_font_create(face_);
  hb_font_set_scale(font_, kUnitsPerEm, kUnitsPerEm);

  char name[128];
  unsigned size = sizeof name;
  if (hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name) > 0)
    postscript_name_ = pdf_name_safe(name);
  // The PDF needs some name even when the font gives none.
  if (postscript_name_.empty()) postscript_name_ = "Font";
  return true;
}

uint32_t ShapingFont::glyph_of(char32_t c) const {
  hb_codepoint_t glyph = 0;
  // 0 is the font's own glyph for missing characters, so it can stand for "none".
  return hb_font_get_nominal_glyph(font_, c, &glyph) ? glyph : 0;
}

int ShapingFont::h_advance(uint32_t glyph) const { return hb_font_get_glyph_h_advance(font_, glyph); }

int ShapingFont::v_advance(uint32_t glyph) const { return hb_font_get_glyph_v_advance(font_, glyph); }

void ShapingFont::v_origin(uint32_t glyph, int& x, int& y) const {
  hb_position_t ox = 0, oy = 0;
  hb_font_get_glyph_v_origin(font_, glyph, &ox, &oy);
  x = ox;
  y = oy;
}

}  // namespace book_pdf

// A font of the book as PDF objects: a Type0 font with Identity-V
// encoding over a CIDFontType2 font, the TrueType glyphs embedded as a
// subset of only the glyphs shown (HarfBuzz's subsetter), vertical metrics
// in /W2 and /DW2, and a ToUnicode map that gives back for every CID the
// characters it was set for: the base character of a vertical form.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "book_pdf/glyph_ids.h"
#include "book_pdf/shaping_font.h"

namespace book_pdf {

// The Type0 font (an indirect object of `pdf`); false with `error` set
// when the subset cannot be made.
bool make_font_objects(QPDF& pdf, const ShapingFont& font, const CidTable& ids, QPDFObjectHandle& type0,
                       std::string& error);

// The ToUnicode CMap of the CIDs (a PostScript resource, not PDF syntax).
std::string to_unicode_cmap(const CidTable& ids);

}  // namespace book_pdf

// A picture of the program as a PDF image: its own 16 colours as an
// Indexed colour space, four bits a dot, drawn sharp (no interpolation).
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include "pictures/picture_file.h"

namespace book_pdf {

QPDFObjectHandle make_picture_object(QPDF& pdf, const PictureImage& image);

}  // namespace book_pdf

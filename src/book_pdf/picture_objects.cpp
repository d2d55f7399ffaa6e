/*
 * Packs a picture's dots into four-bit samples and its palette into a lookup string, and joins the
 * two in an image stream.
 */
#include "book_pdf/picture_objects.h"

#include <string>

namespace book_pdf {

QPDFObjectHandle make_picture_object(QPDF& pdf, const PictureImage& image) {
  using Handle = QPDFObjectHandle;
  // Two dots a byte, each row from a whole byte.
  std::string dots;
  // Rounded up for odd widths: 5 dots take 3 bytes.
  const int row_bytes = (image.width + 1) / 2;
  dots.reserve(static_cast<size_t>(row_bytes * image.height));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; x += 2) {
      // Past the right edge of an odd row the low half is filled with 0; the viewer ignores it, as
      // /Width ends the row.
      const int right = x + 1 < image.width ? image.dot(x + 1, y) : 0;
      // The left dot goes in the high half: dots 3 and 10 give 0x3A.
      dots += static_cast<char>((image.dot(x, y) << 4) | right);
    }
  // The palette's 0-15 levels spread over 0-255.
  std::string palette;
  for (const auto& colour : image.palette)
    for (uint8_t level : colour) palette += static_cast<char>((level & 0x0F) * 17);

  Handle colours = Handle::newArray();
  colours.appendItem(Handle::newName("/Indexed"));
  colours.appendItem(Handle::newName("/DeviceRGB"));
  // The highest index, not the number of colours.
  colours.appendItem(Handle::newInteger(15));
  colours.appendItem(Handle::newString(palette));

  // A new stream is an indirect object, so several pages can refer to it.
  Handle picture = pdf.newStream(dots);
  Handle dict = picture.getDict();
  dict.replaceKey("/Type", Handle::newName("/XObject"));
  dict.replaceKey("/Subtype", Handle::newName("/Image"));
  dict.replaceKey("/Width", Handle::newInteger(image.width));
  dict.replaceKey("/Height", Handle::newInteger(image.height));
  dict.replaceKey("/ColorSpace", colours);
  dict.replaceKey("/BitsPerComponent", Handle::newInteger(4));
  dict.replaceKey("/Interpolate", Handle::newBool(false));
  return picture;
}

}  // namespace book_pdf

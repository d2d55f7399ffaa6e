/*
 * Converts between plane-ordered picture files and one colour number per dot. Reading takes the
 * header words to a geometry and then streams the body from a PictureSource to a PictureSink, so
 * the same reader can fill an image in memory or any other sink. The encoder walks the same plane
 * order and bit table the other way round. A file is refused on its header or format alone; a body
 * that ends early is still read to the end, with 0xFF for the missing bytes.
 */
#include "pictures/picture_file.h"

namespace {

constexpr int kScreenBytes = 80;  // bytes of a plane row of the screen
constexpr int kPaletteEntries = 16;

// Changes a-z alone, so the comparison does not depend on the locale.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_without_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

uint8_t byte_or_ff(PictureSource& source) {
  const int b = source.next_byte();
  return b < 0 ? 0xFF : static_cast<uint8_t>(b);
}

uint16_t read_word(PictureSource& source) {
  // Two statements, because in a single expression the compiler could make the two reads in either
  // order and swap the bytes.
  const uint8_t low = byte_or_ff(source);
  const uint8_t high = byte_or_ff(source);
  return static_cast<uint16_t>(low | (high << 8));
}

void put_word(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The bit of a colour number each plane gives, by plane number: intensity
// bit 3, green bit 2, red bit 1, blue bit 0.
constexpr std::array<int, 4> kBitOfPlane = {3, 2, 1, 0};  // by plane number

// The image's dots of plane rows.
class ImageSink : public PictureSink {
 public:
  // Keeps a reference: the image must outlive the sink and have its width and `dots` set before
  // the first plane byte arrives.
  explicit ImageSink(PictureImage& image) : image_(image) {}
  void plane_byte(int plane, int row, int index, uint8_t byte) override {
    const int bit = kBitOfPlane[static_cast<size_t>(plane)];
    // Bit 7 is the leftmost dot: index 2 with k = 3 is x = 19, mask 0x10. In the last byte of a
    // row the break drops the bits past the width; a picture 10 dots wide keeps two bits of byte
    // 1.
    for (int k = 0; k < 8; ++k) {
      const int x = index * 8 + k;
      if (x >= image_.width) break;
      uint8_t& dot = image_.dots[static_cast<size_t>(row * image_.width + x)];
      const uint8_t mask = static_cast<uint8_t>(1u << bit);
      // Changes just this plane's bit, so the planes can come in any order and build up the colour
      // number together.
      if (byte & (0x80u >> k)) dot = static_cast<uint8_t>(dot | mask);
      else dot = static_cast<uint8_t>(dot & ~mask);
    }
  }
  void palette_entry(int entry, uint8_t red, uint8_t green, uint8_t blue) override {
    image_.palette[static_cast<size_t>(entry)] = {red, green, blue};
  }

 private:
  PictureImage& image_;
};

}  // namespace

PictureFormat picture_format_of(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return PictureFormat::none;
  // The extension keeps its dot: "A.KRC" matches, while a name "KRC" without one is no picture,
  // and "A.KRC.TXT" goes by its last part.
  const std::string_view extension = name.substr(dot);
  if (same_without_case(extension, ".KRC")) return PictureFormat::krc;
  if (same_without_case(extension, ".HGR")) return PictureFormat::hgr;
  return PictureFormat::none;
}

const std::array<int, 4>& picture_planes(PictureFormat format) {
  return format == PictureFormat::hgr ? kHgrPlanes : kKrcPlanes;
}

bool picture_geometry(PictureFormat format, uint16_t word0, uint16_t word1, PictureGeometry& out) {
  int last_x = word0, last_y = word1;
  if (format == PictureFormat::none) return false;
  // HGR stores sizes and KRC the last coordinates. Zero is refused before the subtraction, which
  // would otherwise give -1; in a KRC header 0 is valid and means one dot.
  if (format == PictureFormat::hgr) {
    if (word0 == 0 || word1 == 0) return false;
    last_x -= 1;
    last_y -= 1;
  }
  // The words 640 and 400 pass as HGR (last 639 and 399) but not as KRC. An empty file reads as
  // 0xFFFF twice and is refused here too.
  if (last_x >= kPictureMaxWidth || last_y >= kPictureMaxHeight) return false;
  out.last_x = last_x;
  out.last_y = last_y;
  out.bpr = (last_x >> 3) + 1;
  // One third of the free width goes to the left of the picture and the rest to its right. For
  // 320x200, bpr is 40, xoff 40 / 3 = 13 and yoff (399 - 199) / 2 = 100.
  out.xoff = (kScreenBytes - out.bpr) / 3;
  out.yoff = (kPictureMaxHeight - 1 - last_y) / 2;
  return true;
}

bool picture_read_header(PictureFormat format, PictureSource& source, PictureGeometry& out) {
  if (format == PictureFormat::none) return false;
  const uint16_t word0 = read_word(source);
  const uint16_t word1 = read_word(source);
  return picture_geometry(format, word0, word1, out);
}

void picture_read_body(PictureFormat format, const PictureGeometry& geometry, PictureSource& source,
                       PictureSink& sink) {
  const auto& planes = picture_planes(format);
  // The nesting is the file order: row, then plane, then byte. The source cannot go back, so the
  // loops must not be exchanged.
  for (int r = 0; r <= geometry.last_y; ++r)
    for (int plane : planes)
      for (int i = 0; i < geometry.bpr; ++i) sink.plane_byte(plane, r, i, byte_or_ff(source));
  // Has to be consumed although its value is not used, or each palette value would be read two
  // bytes too early.
  if (format == PictureFormat::krc) read_word(source);
  for (int entry = 0; entry < kPaletteEntries; ++entry) {
    // Separate statements fix the order red, green, blue; as arguments of one call the reads could
    // happen in any order.
    const uint8_t red = byte_or_ff(source);
    const uint8_t green = byte_or_ff(source);
    const uint8_t blue = byte_or_ff(source);
    sink.palette_entry(entry, red, green, blue);
  }
}

bool picture_decode(PictureFormat format, const uint8_t* data, size_t size, PictureImage& out) {
  MemoryPictureSource source(data, size);
  PictureGeometry geometry;
  if (!picture_read_header(format, source, geometry)) return false;
  // Reset after the header has been accepted, so a refused file leaves `out` untouched.
  out = PictureImage{};
  out.width = geometry.width();
  out.height = geometry.height();
  out.dots.assign(static_cast<size_t>(out.width * out.height), 0);
  ImageSink sink(out);
  picture_read_body(format, geometry, source, sink);
  return true;
}

std::vector<uint8_t> picture_encode(PictureFormat format, const PictureImage& image) {
  std::vector<uint8_t> out;
  // dot() does no range check, so `dots` must hold exactly width x height values before the loops
  // below read it.
  if (format == PictureFormat::none || image.width < 1 || image.height < 1 ||
      image.width > kPictureMaxWidth || image.height > kPictureMaxHeight ||
      image.dots.size() != static_cast<size_t>(image.width * image.height))
    return out;
  const int bpr = ((image.width - 1) >> 3) + 1;
  // The reverse of picture_geometry: a width of 640 is written as 639 (7F 02) for KRC and as 640
  // (80 02) for HGR.
  if (format == PictureFormat::krc) {
    put_word(out, image.width - 1);
    put_word(out, image.height - 1);
  } else {
    put_word(out, image.width);
    put_word(out, image.height);
  }
  // The 50 is the 48 palette bytes plus the extra word of a KRC file; a full 640x400 picture has
  // 128000 plane bytes.
  out.reserve(out.size() + static_cast<size_t>(4 * bpr * image.height) + 50);
  for (int y = 0; y < image.height; ++y)
    for (int plane : picture_planes(format)) {
      const int bit = kBitOfPlane[static_cast<size_t>(plane)];
      for (int i = 0; i < bpr; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 8; ++k) {
          const int x = i * 8 + k;
          // Dots past the width are not looked up and leave their bits 0, so the last byte of a
          // row is padded on the right.
          if (x < image.width && ((image.dot(x, y) >> bit) & 1)) byte |= 0x80u >> k;
        }
        out.push_back(static_cast<uint8_t>(byte));
      }
    }
  if (format == PictureFormat::krc) put_word(out, 0);
  for (const auto& entry : image.palette)
    for (uint8_t v : entry) out.push_back(static_cast<uint8_t>(v & 15));
  return out;
}

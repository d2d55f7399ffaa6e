// The two picture file formats, .KRC and .HGR: raw files of a
// header of two little-endian words, four bit planes per dot row and a
// 48-byte palette of red, green, blue (0-15 each). One reader and one writer
// for the program and for the converter (veldor-picture), so a picture shows
// in the program exactly as the converter reads it.
//
// A dot's colour number has bit 0 from the blue plane, bit 1 from red, bit 2
// from green, bit 3 from intensity; the most significant bit of a plane byte
// is the leftmost dot. Planes are named by the numbers of the graphic layer:
// 0 intensity, 1 green, 2 red, 3 blue.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

enum class PictureFormat { none, krc, hgr };

// By the name's extension, from its last ".", without regard to case.
PictureFormat picture_format_of(std::string_view name);

// The largest picture the screen holds.
constexpr int kPictureMaxWidth = 640;
constexpr int kPictureMaxHeight = 400;

// Where a picture stands on the 640x400 screen.
struct PictureGeometry {
  int last_x = 0;  // width in dots - 1
  int last_y = 0;  // height in dots - 1
  int bpr = 0;     // bytes of one plane row: (last x >> 3) + 1
  int xoff = 0;    // left edge in bytes: (80 - bpr) div 3
  int yoff = 0;    // top row: (399 - last y) div 2
  int width() const { return last_x + 1; }
  int height() const { return last_y + 1; }
};

// The plane numbers the four row blocks of a dot row go to, in file order:
// KRC intensity, red, green, blue; HGR blue, red, green, intensity.
constexpr std::array<int, 4> kKrcPlanes = {0, 2, 1, 3};
constexpr std::array<int, 4> kHgrPlanes = {3, 2, 1, 0};
const std::array<int, 4>& picture_planes(PictureFormat format);

// The geometry of the two header words as the file holds them (HGR: width
// and height; KRC: last x and last y). False for what is refused: a format
// that is none, a picture wider than 640 or higher than 400 dots, an HGR
// header with width or height 0.
bool picture_geometry(PictureFormat format, uint16_t word0, uint16_t word1, PictureGeometry& out);

// The bytes of a picture file one at a time; -1 past its end.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual int next_byte() = 0;
};

// A picture file held in memory.
class MemoryPictureSource : public PictureSource {
 public:
  MemoryPictureSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int next_byte() override { return at_ < size_ ? data_[at_++] : -1; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// What the reader hands on, in file order.
class PictureSink {
 public:
  virtual ~PictureSink() = default;
  // One byte of a plane row: row r from the top (0 ... last y), byte i
  // (0 ... bpr - 1).
  virtual void plane_byte(int plane, int row, int index, uint8_t byte) = 0;
  // Palette entry 0-15 as the file gives it (0xFF for bytes past the end).
  virtual void palette_entry(int entry, uint8_t red, uint8_t green, uint8_t blue) = 0;
};

// Reads the two header words (a byte past the end reads as 0xFF) and gives
// the geometry; false when refused.
bool picture_read_header(PictureFormat format, PictureSource& source, PictureGeometry& out);
// Reads the rest after the header: the dot rows, the word a KRC file
// carries before its palette (read and dropped), the palette. Every byte
// past the end of the file reads as 0xFF.
void picture_read_body(PictureFormat format, const PictureGeometry& geometry, PictureSource& source,
                       PictureSink& sink);

// A picture in memory: a colour number 0-15 per dot, row by row, and the
// palette as red, green, blue.
struct PictureImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> dots;
  std::array<std::array<uint8_t, 3>, 16> palette{};
  uint8_t dot(int x, int y) const { return dots[static_cast<size_t>(y * width + x)]; }
};

// A whole picture file, read as the program reads it (bits of a plane row
// past the width are dropped). False when its header is refused.
bool picture_decode(PictureFormat format, const uint8_t* data, size_t size, PictureImage& out);
// The file of a picture of at most 640x400 dots with colour numbers 0-15
// and palette values 0-15; the bits past the width are 0, the word before a
// KRC palette is 0. Empty when the picture cannot be written (format none,
// an empty or too large picture).
std::vector<uint8_t> picture_encode(PictureFormat format, const PictureImage& image);

/*
 * Shows one haiku beside its picture until a key is pressed, then draws the book's frame again.
 * The tag line gives the file name, and the name's extension the format; the header is checked
 * before the window opens, so a refused picture returns 1 with nothing drawn. The body then
 * streams from the file through FileSource and ScreenSink straight into the planes and palette
 * registers. The same geometry places the picture and the two text columns to its right.
 */
#include "pictures/picture_haiku.h"

#include <cstdint>
#include <cstring>

#include "console/colour_codes.h"
#include "console/keyboard.h"
#include "console/text_screen.h"
#include "console/window.h"
#include "graphics/lio.h"
#include "graphics/page_frame.h"
#include "graphics/palette.h"
#include "graphics/plane_access.h"
#include "logs/collection_lines.h"
#include "pictures/picture_file.h"
#include "pictures/picture_keys.h"
#include "platform/dos/file.h"
#include "run_state/path_split.h"
#include "run_state/run_paths.h"
#include "vertical/page_grid.h"

namespace {

constexpr uint8_t kPunctuationLead = 0x81;
constexpr uint8_t kSpaceTrail = 0x40;    // "　"
constexpr int kColumnTop = 3;
constexpr int kPenFirstRow = 20;
constexpr int kPenLastRow = 24;
constexpr int kPlaneStride = 80;

uint8_t byte_at(const char* s, size_t i) { return static_cast<uint8_t>(s[i]); }

// The bytes of the file, untranslated.
class FileSource : public PictureSource {
 public:
  explicit FileSource(dos::File& file) : file_(file) {}
  int next_byte() override { return file_.getc(); }

 private:
  dos::File& file_;
};

// Plane rows into the graphic planes at the picture's place, palette
// entries into the analog palette registers.
class ScreenSink : public PictureSink {
 public:
  // Holds a reference, so the geometry must be filled in before the body is read and outlive the
  // sink.
  explicit ScreenSink(const PictureGeometry& geometry) : geometry_(geometry) {}
  void plane_byte(int plane, int row, int index, uint8_t byte) override {
    // For a 320x200 picture (xoff 13, yoff 100) the first byte goes to 100 * 80 + 13 = 8013.
    plane_write(plane, (geometry_.yoff + row) * kPlaneStride + geometry_.xoff + index, byte);
  }
  void palette_entry(int entry, uint8_t red, uint8_t green, uint8_t blue) override {
    palette_set(entry, red, green, blue);
  }

 private:
  const PictureGeometry& geometry_;
};

bool open_picture(dos::File& file, const std::string& name) {
  // The name is tried as it stands first. If that fails, a name with neither drive nor directory
  // is looked for in the folder of the chosen collection.
  if (file.open(name, "rb")) return true;
  const int parts = path_split(name.c_str(), nullptr, nullptr, nullptr, nullptr);
  if (parts & (kPathDirectory | kPathDrive)) return false;
  const std::string home(path_folder(chosen_path));
  return !home.empty() && file.open(home + name, "rb");
}

// One cell of a column from `text` at `i`: two bytes, a 0x81 character in
// its vertical form. Returns the bytes it took.
size_t take_cell(const char* text, size_t i, char cell[3]) {
  const uint8_t first = byte_at(text, i);
  // Reads one byte ahead, so `i` must not stand on the terminating zero; both callers test for
  // that first.
  const uint8_t second = byte_at(text, i + 1);
  // A last byte without a partner makes a cell of its own. Returning 1 leaves the caller on the
  // line end, where its loop stops.
  if (second == '\0' || second == '\n') {
    cell[0] = static_cast<char>(first);
    cell[1] = '\0';
    return 1;
  }
  if (first == kPunctuationLead) {
    picture_vertical_form(text + i + 1, cell);
  } else {
    cell[0] = static_cast<char>(first);
    cell[1] = static_cast<char>(second);
    cell[2] = '\0';
  }
  return 2;
}

// The haiku from the line's start down column x from row 3, to its first
// half- or full-width space; returns where it stopped.
size_t haiku_column(const char* line, int x) {
  size_t i = 0;
  int row = kColumnTop;
  for (;;) {
    const uint8_t b = byte_at(line, i);
    if (b == '\0' || b == '\n' || b == ' ') break;
    // The full-width space is the pair 0x81 0x40, so both bytes are compared; 0x81 alone also
    // leads other characters, which are drawn.
    if (b == kPunctuationLead && byte_at(line, i + 1) == kSpaceTrail) break;
    char cell[3];
    i += take_cell(line, i, cell);
    text_puts_at(x, row++, cell);
  }
  return i;
}

// The pen name after the first "【" from `from`, rows 20-24 of column x.
void pen_name_column(const char* line, size_t from, int x) {
  size_t i = bracket_at(line, from);
  if (i == std::string_view::npos) return;
  // Steps over the two bytes of the bracket itself.
  i += 2;
  for (int row = kPenFirstRow; row <= kPenLastRow; ++row) {
    const uint8_t b = byte_at(line, i);
    if (b == '\0' || b == '\n') break;
    char cell[3];
    i += take_cell(line, i, cell);
    // Blanks both halves of the cell first, since a one-byte cell covers just one of them.
    text_printf_at(x, row, "  ");
    text_puts_at(x, row, cell);
  }
}

}  // namespace

std::string picture_name_of(const char* tag_line) {
  const std::string_view line(tag_line);
  const size_t tag = line.find(kPictureTag);
  if (tag == std::string_view::npos) return {};
  const std::string_view name = line.substr(tag + kPictureTag.size());
  // Without a line feed find gives npos and substr takes the rest of the line. A line without the
  // tag has already returned an empty name.
  return std::string(name.substr(0, name.find('\n')));
}

void picture_vertical_form(const char* trail, char cell[3]) {
  const uint8_t t = static_cast<uint8_t>(*trail);
  // Both start as the original character, so whatever vertical_form_of does not change comes out
  // as it was.
  uint8_t first = kPunctuationLead, second = t;
  vertical_form_of(t, first, second);
  cell[0] = static_cast<char>(first);
  cell[1] = static_cast<char>(second);
  cell[2] = '\0';
}

int show_picture_haiku(const char* tag_line, const char* haiku_line) {
  analog_setup();
  const std::string name = picture_name_of(tag_line);
  // Only a picture is opened, and only for reading.
  const PictureFormat format = picture_format_of(name);
  if (name.empty() || format == PictureFormat::none) return 1;
  dos::File file;
  if (!open_picture(file, name)) return 1;
  FileSource source(file);
  PictureGeometry geometry;
  if (!picture_read_header(format, source, geometry)) return 1;

  Window screen;
  if (window_open(&screen, 1, 1, 80, 25, kWindowNoFrame, kColourNormal) != 0) return 1;
  // Screen and palette are cleared before the body is read. The palette comes last in the file, so
  // the registers take the picture's colours once its plane rows are in place.
  lio_cls();
  palette_black();
  ScreenSink sink(geometry);
  picture_read_body(format, geometry, source, sink);

  // The haiku stands one left margin beyond the picture's right edge: for 320x200 that is 13 + 40
  // + 13 = column 66, with the pen name two columns to the left at 64.
  const int x = geometry.xoff + geometry.bpr + geometry.xoff;
  // `stop` is handed on so that the search for the pen name's bracket begins where the haiku
  // ended.
  const size_t stop = haiku_column(haiku_line, x);
  pen_name_column(haiku_line, stop, x - 2);
  file.close();
  const ScreenKeys keys(kPictureViewKeys);
  read_key();

  lio_cls();
  draw_page_frame();
  // The same box as picture_browser draws behind its list, so the list has its background again on
  // return.
  lio_line(60, 29, 593, 354, 6, kFilledBox, 1, 0);
  palette_standard();
  window_close(&screen);
  return 0;
}

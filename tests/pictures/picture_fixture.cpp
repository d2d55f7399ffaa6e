/*
 * Builds picture files from simple formulas and works out the colour expected at a dot from the
 * same formulas, without a decoder. fresh_machine prepares drives and graphics, after which
 * show_with_checkpoint displays a haiku and runs the caller's checks at the key wait. The
 * remaining helpers run shell commands and move PNG files through libpng.
 */
#include "picture_fixture.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>

#include "graphics/lio.h"
#include "pictures/picture_haiku.h"
#include "platform/dos/drives.h"
#include "platform/sjis_cells.h"
#include "shell/program_main.h"
#include "support/collection_text.h"
#include "support/screen_reader.h"
#include "support/session.h"

namespace {

// A front end whose every wait is the checkpoint and then a key.
class CheckpointFrontEnd : public pc98::FrontEnd {
 public:
  explicit CheckpointFrontEnd(std::function<void()> at_key) : at_key_(std::move(at_key)) {}
  void wait_input(int) override {
    if (at_key_) at_key_();
    // The checks run at the first wait only; later waits just push another space.
    at_key_ = nullptr;
    pc98::machine().key_push(' ');
  }

 private:
  std::function<void()> at_key_;
};

void put_word(std::string& s, int v) {
  // Low byte first: 0xBEEF is stored as EF BE.
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

std::string picture_bytes(PictureFormat format, int word0, int word1, int rows, int bpr, long keep) {
  std::string s;
  put_word(s, word0);
  put_word(s, word1);
  // A row's four blocks stand together before the next row starts. With 32 rows of 8 bytes the
  // file is 4 + 1024 + 48 = 1076 bytes, two more for KRC.
  for (int r = 0; r < rows; ++r)
    for (int b = 0; b < 4; ++b)
      for (int i = 0; i < bpr; ++i) s += static_cast<char>(test_byte(r, b, i));
  if (format == PictureFormat::krc) put_word(s, 0xBEEF);
  for (int e = 0; e < 16; ++e)
    for (uint8_t v : test_colour(e)) s += static_cast<char>(v);
  // This can only shorten: a length at or past the end leaves the file whole, and 0 empties it.
  if (keep >= 0 && static_cast<size_t>(keep) < s.size()) s.resize(static_cast<size_t>(keep));
  return s;
}

pc98::Plane hardware_plane(int plane) {
  static const pc98::Plane planes[4] = {pc98::Plane::Intensity, pc98::Plane::Green, pc98::Plane::Red,
                                        pc98::Plane::Blue};
  return planes[plane];
}

void fresh_machine(const TempDir& dir) {
  pc98::reset_machine();
  program_reset();
  dos::drives_init(dir.str());
  // A failed ASSERT returns from this function only, so the calling test goes on unless it checks
  // for fatal failures.
  ASSERT_EQ(graphics_init(1), 1);
}

int show_with_checkpoint(const std::string& tag_line, const std::string& haiku_line,
                         const std::function<void()>& at_key) {
  CheckpointFrontEnd fe(at_key);
  auto& m = pc98::machine();
  m.set_frontend(&fe);
  const int result = show_picture_haiku(tag_line.c_str(), haiku_line.c_str());
  // The front end is a local object, so the machine must drop its pointer before this function
  // returns.
  m.set_frontend(nullptr);
  return result;
}

std::string sjis_haiku_line(const std::string& text, const std::string& pen) {
  std::string line = sjis(haiku_line(text, pen));
  line.erase(line.size() - 2, 1);  // CR LF as a text-mode read gives it: LF
  return line;
}

bool shows(int column, int row, uint8_t lead, uint8_t trail) {
  const pc98::CellPair pair = pc98::sjis_cells(lead, trail);
  return screen_cell(column, row) == pair.left && screen_cell(column + 1, row) == pair.right;
}

int test_dot(PictureFormat format, int x, int y) {
  const auto& planes = picture_planes(format);
  static const int kBit[4] = {3, 2, 1, 0};  // by plane number: intensity, green, red, blue
  int colour = 0;
  for (int b = 0; b < 4; ++b) {
    const uint8_t byte = test_byte(y, b, x / 8);
    // The top bit is the leftmost dot: x = 10 reads byte 1 under mask 0x20. A set bit in plane 0
    // adds 8 to the colour.
    if (byte & (0x80 >> (x % 8))) colour |= 1 << kBit[planes[static_cast<size_t>(b)]];
  }
  return colour;
}

CommandResult run_command(const std::string& command) {
  CommandResult r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  // A command ended by a signal gives -1, as does a failed popen.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RgbPicture read_rgb_png(const std::string& path) {
  RgbPicture pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
  // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr)) {
    // The size is filled in only after a complete read, so width stays 0 on failure even though
    // the buffer was already allocated.
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
  }
  png_image_free(&image);
  return pic;
}

bool write_rgba_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Row stride 0 means tightly packed rows, so rgba must hold width * height * 4 bytes.
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

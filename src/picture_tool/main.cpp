// veldor-picture: today's PNG images to the picture files of VELDOR and
// back.
//
//   veldor-picture to-krc [--no-dither] [--fit] IN.png OUT.KRC
//   veldor-picture to-hgr [--no-dither] [--fit] IN.png OUT.HGR
//   veldor-picture to-png IN.KRC|IN.HGR OUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_tool/png_file.h"
#include "picture_tool/quantize.h"
#include "pictures/picture_file.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// 640x400 dots at 4 bits each, enough for 16 colours, make 4 * 80 * 400 = 128000 bytes; with the
// other parts the limit is 128054.
constexpr size_t kLargestFile = 4 + 4 * 80 * 400 + 2 + 48;

const char kUsageText[] =
    "usage: veldor-picture to-krc [--no-dither] [--fit] IN.png OUT.KRC\n"
    "       veldor-picture to-hgr [--no-dither] [--fit] IN.png OUT.HGR\n"
    "       veldor-picture to-png IN.KRC|IN.HGR OUT.png\n"
    "A picture holds at most 640x400 dots in 16 colours of 4 bits per primary.\n"
    "  --no-dither  map each dot to its nearest colour (no dithering)\n"
    "  --fit        scale a larger image down to fit 640x400\n"
    "  -h, --help   this text;  -V, --version  the version\n";

int usage() {
  std::fputs(kUsageText, stderr);
  return kUsage;
}

// Unlike a function that exits, this one returns the exit code, so callers must write "return
// fail(...)" or they would carry on after the message.
int fail(const std::string& message) {
  std::fprintf(stderr, "veldor-picture: %s\n", message.c_str());
  return kFailed;
}

// Whatever is not krc gives ".HGR", so none must not be passed; main hands to_picture just krc or
// hgr.
const char* extension_of(PictureFormat format) { return format == PictureFormat::krc ? ".KRC" : ".HGR"; }

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing pushes out the buffered bytes, so a full disk shows in the test below. The inner
    // block ends the stream's life before the unfinished file is removed.
    out.close();
    if (out) return true;
  }
  std::remove(path.c_str());
  return false;
}

int to_picture(PictureFormat format, const std::vector<std::string>& args) {
  bool dither = true, fit = false;
  std::vector<std::string> files;
  // Options may stand before, between or after the two names. A lone "-" counts as a name, while a
  // longer argument starting with '-' that is not known leads to the usage text.
  for (const std::string& a : args) {
    if (a == "--no-dither") dither = false;
    else if (a == "--fit") fit = true;
    else if (a.size() > 1 && a[0] == '-') return usage();
    else files.push_back(a);
  }
  if (files.size() != 2) return usage();
  const std::string& in = files[0];
  const std::string& out = files[1];
  // Checked before the image is read, so a wrong output name costs no work and leaves no file.
  if (picture_format_of(out) != format)
    return fail(out + ": the name must end in " + extension_of(format) +
                " (VELDOR knows a picture by its extension)");

  picture_tool::RgbaImage image;
  std::string error;
  if (!picture_tool::read_png(in, image, error)) return fail(error);
  if (image.width > kPictureMaxWidth || image.height > kPictureMaxHeight) {
    if (!fit)
      return fail(in + " is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                  " dots; a picture holds at most 640x400 (--fit scales it down)");
  }
  picture_tool::flatten_on_black(image);
  // Without --fit a larger image has been refused above. With it, images of all sizes pass through
  // here, not just the larger ones.
  if (fit) image = picture_tool::fit_to_screen(image);
  PictureImage picture;
  if (!picture_tool::quantize_to_picture(image, dither, picture, error)) return fail(in + ": " + error);
  const std::vector<uint8_t> bytes = picture_encode(format, picture);
  // An empty result is the encoder's sign of failure; testing it here keeps an empty file from
  // being written.
  if (bytes.empty()) return fail(in + ": the picture cannot be written");
  if (!write_file(out, bytes)) return fail(out + ": cannot be written");
  return 0;
}

int to_png(const std::vector<std::string>& args) {
  if (args.size() != 2) return usage();
  const std::string& in = args[0];
  const std::string& out = args[1];
  // The format comes from the name alone; the content is first looked at by picture_decode.
  const PictureFormat format = picture_format_of(in);
  if (format == PictureFormat::none) return fail(in + ": not a .KRC or .HGR picture");
  std::ifstream file(in, std::ios::binary);
  if (!file) return fail(in + ": cannot be read");
  // No picture is longer than a whole screen and its palette; VELDOR never
  // reads further.
  std::vector<uint8_t> bytes;
  bytes.reserve(kLargestFile);
  std::istreambuf_iterator<char> it(file), end;
  // A longer file is no error: reading stops at 128054 bytes and the rest is ignored. The reserve
  // above means the vector does not have to grow on the way.
  for (; it != end && bytes.size() < kLargestFile; ++it) bytes.push_back(static_cast<uint8_t>(*it));
  if (file.bad()) return fail(in + ": cannot be read");
  PictureImage picture;
  if (!picture_decode(format, bytes.data(), bytes.size(), picture))
    return fail(in + ": its header names no picture of at most 640x400 dots");
  std::string error;
  if (!picture_tool::write_picture_png(out, picture, error)) return fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  // argc is at least 2 here, so the range is valid, and it is empty when the command stands alone.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "to-krc") return to_picture(PictureFormat::krc, args);
  if (command == "to-hgr") return to_picture(PictureFormat::hgr, args);
  if (command == "to-png") return to_png(args);
  // Help is recognised as the first argument only and goes to stdout with code 0. After a command,
  // as in "to-krc --help", the same text goes to stderr with code 2.
  if (command == "--help" || command == "-h") {
    std::fputs(kUsageText, stdout);
    return 0;
  }
  if (command == "--version" || command == "-V") {
    std::puts("veldor-picture " VELDOR_VERSION);
    return 0;
  }
  return usage();
}

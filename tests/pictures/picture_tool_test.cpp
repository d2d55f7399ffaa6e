// veldor-picture: PNG to KRC and HGR and back, with the program's own
// picture reader and writer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "picture_fixture.h"
#include "pictures/picture_file.h"
#include "support/temp_dir.h"

namespace {

// Runs the converter as a separate process and judges it by its exit code, its output and the
// files it leaves. Each test makes a temporary directory, writes PNG input there, calls tool and
// reads the result back through picture_decode or read_rgb_png. The input is synthetic: banded
// gives few enough colours for an exact round trip, and png_claiming forges a size without the
// dots to go with it. The last test uses the sample pictures of the source tree instead.
const std::string kTool = VELDOR_PICTURE_BINARY;

CommandResult tool(const TempDir& dir, const std::string& args) {
  // The command runs inside the temporary directory, so the tests can use bare file names. args is
  // left unquoted for the shell to split at spaces.
  return run_command("cd '" + dir.str() + "' && '" + kTool + "' " + args);
}

// A picture of 12 colours of 4 bits per primary (each primary n * 17), in
// bands and blocks, so the round trip can be exact.
std::vector<uint8_t> banded(int width, int height) {
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // k runs from 0 to 11, and blue alone tells the twelve colours apart, so they fit a palette
      // of 16. At x 8, y 5, k is 1 + 3 = 4, which gives red 68, green 255 and blue 187.
      const int k = ((x / 7) + (y / 5) * 3) % 12;
      rgba.push_back(static_cast<uint8_t>(17 * ((k * 5) % 16)));
      rgba.push_back(static_cast<uint8_t>(17 * ((k * 11 + 3) % 16)));
      rgba.push_back(static_cast<uint8_t>(17 * (15 - k)));
      rgba.push_back(255);
    }
  return rgba;
}

// A PNG whose header claims width x height: the IHDR of a small one
// rewritten, with its checksum.
std::string png_claiming(const std::string& small_png, uint32_t width, uint32_t height) {
  // The input must begin with a complete PNG signature and IHDR chunk, 33 bytes in all, because
  // the offsets below are fixed.
  std::string png = small_png;
  // Width and height are stored high byte first at offsets 16 and 20: 100000 becomes 00 01 86 A0.
  for (int i = 0; i < 4; ++i) {
    png[static_cast<size_t>(16 + i)] = static_cast<char>(width >> (24 - 8 * i));
    png[static_cast<size_t>(20 + i)] = static_cast<char>(height >> (24 - 8 * i));
  }
  uint32_t crc = 0xFFFFFFFFu;
  // A PNG checksum covers the chunk type and its data but not the length: 4 + 13 bytes, offsets 12
  // to 28. With a stale checksum the file could be refused as damaged before its size mattered.
  for (size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<uint8_t>(png[i]);
    // The subtraction gives a mask of all ones when the low bit is set and 0 otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) png[static_cast<size_t>(29 + i)] = static_cast<char>(crc >> (24 - 8 * i));
  return png;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, so callers notice it through a size check
  // or a failed decode.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureTool, PngToKrcAndHgrAndBackIsExact) {
  TempDir dir;
  const int width = 101, height = 37;  // not a multiple of 8
  const auto rgba = banded(width, height);
  ASSERT_TRUE(write_rgba_png(dir.str() + "/in.png", width, height, rgba));
  for (const char* ext : {"KRC", "HGR"}) {
    SCOPED_TRACE(ext);
    const std::string pic = std::string("OUT.") + ext;
    // Dithering is off because the dots are compared one by one with the input.
    const CommandResult to = tool(dir, std::string("to-") + (ext[0] == 'K' ? "krc" : "hgr") + " --no-dither in.png " + pic);
    ASSERT_EQ(to.code, 0) << to.output;
    // The file is what the program reads: its header, its size.
    const auto bytes = file_bytes(dir.str() + "/" + pic);
    const PictureFormat format = picture_format_of(pic);
    const size_t krc = format == PictureFormat::krc ? 2 : 0;
    // 101 dots need 13 bytes, so the rows take 4 * 13 * 37 = 1924 bytes and the file 1978 as KRC
    // or 1976 as HGR.
    EXPECT_EQ(bytes.size(), 4 + 4 * 13 * height + krc + 48);
    PictureImage image;
    ASSERT_TRUE(picture_decode(format, bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    for (const auto& entry : image.palette)
      for (uint8_t v : entry) EXPECT_LE(v, 15);

    const CommandResult back = tool(dir, "to-png " + pic + " back.png");
    ASSERT_EQ(back.code, 0) << back.output;
    const RgbPicture png = read_rgb_png(dir.str() + "/back.png");
    // Both sizes must hold before the loops below address the dots by the original width and
    // height.
    ASSERT_EQ(png.width, width);
    ASSERT_EQ(png.height, height);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        // Packed as 0xRRGGBB to match at(); the alpha byte is left out.
        const uint32_t want = static_cast<uint32_t>(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        if (png.at(x, y) != want && ++wrong < 5) ADD_FAILURE() << x << "," << y;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(PictureTool, APhotographLikeImageGets16ColoursOf4Bits) {
  TempDir dir;
  const int width = 200, height = 120;
  std::vector<uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      rgba.push_back(static_cast<uint8_t>(x * 255 / width));
      rgba.push_back(static_cast<uint8_t>(y * 255 / height));
      // The sum reaches 318 and wraps at 256, which puts a sharp edge into the otherwise smooth
      // gradients.
      rgba.push_back(static_cast<uint8_t>((x + y) % 256));
      rgba.push_back(static_cast<uint8_t>(x < 10 ? 128 : 255));  // some transparency
    }
  ASSERT_TRUE(write_rgba_png(dir.str() + "/photo.png", width, height, rgba));
  // The empty string tests the default setting. The space after the option separates it from the
  // file name that follows.
  for (const std::string options : {"", "--no-dither "}) {
    const CommandResult to = tool(dir, "to-hgr " + options + "photo.png P.HGR");
    ASSERT_EQ(to.code, 0) << to.output;
    ASSERT_EQ(tool(dir, "to-png P.HGR p.png").code, 0);
    const RgbPicture png = read_rgb_png(dir.str() + "/p.png");
    ASSERT_EQ(png.width, width);
    std::set<uint32_t> colours;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) colours.insert(png.at(x, y));
    EXPECT_LE(colours.size(), 16u);
    // The lower bound catches a conversion that collapses the gradients into a few colours.
    EXPECT_GE(colours.size(), 8u);
    // A 4-bit value n comes back as n * 17, for example 10 as 170, so each primary must be a
    // multiple of 17.
    for (uint32_t c : colours)
      for (int shift : {0, 8, 16}) EXPECT_EQ(((c >> shift) & 0xFF) % 17, 0u) << std::hex << c;
  }
}

TEST(PictureTool, LargerThanTheScreenIsRefusedUnlessFitted) {
  TempDir dir;
  ASSERT_TRUE(write_rgba_png(dir.str() + "/wide.png", 1280, 200, banded(1280, 200)));
  const CommandResult refused = tool(dir, "to-krc wide.png W.KRC");
  EXPECT_EQ(refused.code, 1);
  EXPECT_NE(refused.output.find("1280x200"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("640x400"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("--fit"), std::string::npos) << refused.output;
  EXPECT_TRUE(dir.read("W.KRC").empty());

  // The width needs a factor of 640 / 1280 = 0.5, which applies to the height too: 200 becomes
  // 100.
  ASSERT_EQ(tool(dir, "to-krc --fit wide.png W.KRC").code, 0);
  const auto bytes = file_bytes(dir.str() + "/W.KRC");
  PictureImage image;
  ASSERT_TRUE(picture_decode(PictureFormat::krc, bytes.data(), bytes.size(), image));
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 100);

  ASSERT_TRUE(write_rgba_png(dir.str() + "/high.png", 100, 800, banded(100, 800)));
  // Here the height decides: 400 / 800 = 0.5 turns 100x800 into 50x400. The option stands between
  // the file names to show that its place is free.
  ASSERT_EQ(tool(dir, "to-hgr high.png --fit H.HGR").code, 0);
  const auto high = file_bytes(dir.str() + "/H.HGR");
  ASSERT_TRUE(picture_decode(PictureFormat::hgr, high.data(), high.size(), image));
  EXPECT_EQ(image.width, 50);
  EXPECT_EQ(image.height, 400);
}

TEST(PictureTool, ClearMessagesForWhatItCannotDo) {
  TempDir dir;
  ASSERT_TRUE(write_rgba_png(dir.str() + "/in.png", 8, 8, banded(8, 8)));
  // Both header words are 0xFFFF, beyond either limit.
  dir.write("BAD.KRC", std::string("\xFF\xFF\xFF\xFF", 4));
  dir.write("notpng.png", "not a png");
  // The claimed size is 10,000,000,000 dots, more than 32 bits can count, and --fit must not get
  // round the refusal.
  dir.write("huge.png", png_claiming(dir.read("in.png"), 100000, 100000));
  struct Case {
    std::string args;
    int code;
    std::string says;
  };
  // Code 2 means the command line was not understood, code 1 that a well-formed request failed.
  // The output extension must match the command, and most failures must name the file concerned.
  const Case cases[] = {
      {"", 2, "usage"},
      {"to-gif in.png X.GIF", 2, "usage"},
      {"to-krc in.png", 2, "usage"},
      {"to-krc --sharpen in.png X.KRC", 2, "usage"},
      {"to-krc in.png X.HGR", 1, ".KRC"},
      {"to-hgr in.png x.krc", 1, ".HGR"},
      {"to-krc missing.png X.KRC", 1, "missing.png"},
      {"to-krc notpng.png X.KRC", 1, "notpng.png"},
      {"to-krc --fit huge.png X.KRC", 1, "too large"},
      {"to-png in.png out.png", 1, "not a .KRC or .HGR"},
      {"to-png BAD.KRC out.png", 1, "640x400"},
      {"to-png NONE.HGR out.png", 1, "NONE.HGR"},
      {"to-krc in.png nodir/X.KRC", 1, "nodir/X.KRC"},
  };
  for (const Case& c : cases) {
    const CommandResult r = tool(dir, c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
  }
  EXPECT_TRUE(dir.read("X.KRC").empty());
  // A lower-case extension is a picture name all the same.
  EXPECT_EQ(tool(dir, "to-krc in.png small.krc").code, 0);
  // Reads the file written by the call before it, so the order matters.
  EXPECT_EQ(tool(dir, "to-png small.krc s.png").code, 0);
  EXPECT_EQ(tool(dir, "--help").code, 0);
  const CommandResult version = tool(dir, "--version");
  EXPECT_EQ(version.code, 0);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(version.output.rfind("veldor-picture ", 0), 0u) << version.output;
}

// The sample pictures are of our own making, converted by this tool.
TEST(PictureTool, TheSamplePicturesReadAsTheyShould) {
  struct Case {
    const char* name;
    int width, height;
  };
  for (const Case& c : {Case{"FUJI.KRC", 400, 300}, Case{"UME.HGR", 256, 200}}) {
    const auto bytes = file_bytes(std::string(VELDOR_SOURCE_DIR) + "/sample/" + c.name);
    PictureImage image;
    ASSERT_TRUE(picture_decode(picture_format_of(c.name), bytes.data(), bytes.size(), image)) << c.name;
    EXPECT_EQ(image.width, c.width) << c.name;
    EXPECT_EQ(image.height, c.height) << c.name;
    const PictureFormat format = picture_format_of(c.name);
    // Encoding the decoded picture must give back the whole file byte for byte, so a sample has to
    // be exactly what the writer produces.
    EXPECT_EQ(picture_encode(format, image), bytes) << c.name;
  }
}

}  // namespace

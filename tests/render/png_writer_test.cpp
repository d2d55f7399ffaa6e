/*
 * Checks that a frame written as PNG comes back dot for dot through libpng, at its own size and
 * enlarged, and that failed writes return false. A frame goes from test_frame through
 * render::write_png into a temporary directory, and read_png loads it into a Picture whose at()
 * packs colours as the frame does. The failure tests look at what is left on disk instead.
 */
#include "render/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "support/disk_full.h"
#include "support/temp_dir.h"

namespace {

struct Picture {
  bool ok = false;
  unsigned width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(unsigned x, unsigned y) const {
    // Rows follow each other without padding, three bytes a dot: at width 640, dot (2, 1) starts
    // at byte (640 + 2) * 3 = 1926.
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

Picture read_png(const std::string& path) {
  Picture pic;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return pic;
  // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
  image.format = PNG_FORMAT_RGB;
  pic.width = image.width;
  pic.height = image.height;
  pic.rgb.resize(PNG_IMAGE_SIZE(image));
  pic.ok = png_image_finish_read(&image, nullptr, pic.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return pic;
}

render::Frame test_frame() {
  render::Frame f;
  // Each channel keeps the low 8 bits, so dot (300, 10) becomes 0x2C0A36. Swapped axes or channels
  // would show up as a mismatch.
  for (int y = 0; y < render::kFrameHeight; ++y)
    for (int x = 0; x < render::kFrameWidth; ++x)
      f.pixels[static_cast<size_t>(y * render::kFrameWidth + x)] =
          static_cast<uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x + y) & 0xFF));
  return f;
}

TEST(WritePng, FrameReadsBackExactly) {
  TempDir dir;
  std::string path = (dir.path() / "shot.png").string();
  render::Frame f = test_frame();
  ASSERT_TRUE(render::write_png(path, f));
  Picture pic = read_png(path);
  ASSERT_TRUE(pic.ok);
  ASSERT_EQ(pic.width, 640u);
  ASSERT_EQ(pic.height, 400u);
  for (unsigned y = 0; y < 400; ++y)
    for (unsigned x = 0; x < 640; ++x) ASSERT_EQ(pic.at(x, y), f.at(static_cast<int>(x), static_cast<int>(y))) << x << "," << y;
}

TEST(WritePng, IntegerScaleRepeatsEachDot) {
  TempDir dir;
  std::string path = (dir.path() / "big.png").string();
  render::Frame f = test_frame();
  ASSERT_TRUE(render::write_png(path, f, 3));
  Picture pic = read_png(path);
  ASSERT_TRUE(pic.ok);
  ASSERT_EQ(pic.width, 1920u);
  ASSERT_EQ(pic.height, 1200u);
  // Steps of 7 and 5 share no factor with 3, so the samples fall on every position within the
  // enlarged 3 by 3 blocks.
  for (unsigned y = 0; y < 1200; y += 7)
    for (unsigned x = 0; x < 1920; x += 5) ASSERT_EQ(pic.at(x, y), f.at(static_cast<int>(x / 3), static_cast<int>(y / 3)));
}

TEST(WritePng, FailuresReportFalseAndLeaveNoFile) {
  TempDir dir;
  render::Frame f;
  std::string path = (dir.path() / "zero.png").string();
  EXPECT_FALSE(render::write_png(path, f, 0));
  EXPECT_FALSE(render::write_png(path, f, -2));
  EXPECT_FALSE(render::write_png(path, f, render::kPngScaleMax + 1));
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string missing = (dir.path() / "no" / "such" / "dir.png").string();
  EXPECT_FALSE(render::write_png(missing, f));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(WritePng, AFullDiskRemovesTheHalfPictureButNoDevice) {
  TempDir dir;
  const render::Frame f = test_frame();
  const std::string half = (dir.path() / "half.png").string();
  {
    DiskFull full(64);
    EXPECT_FALSE(render::write_png(half, f));
  }
  EXPECT_FALSE(std::filesystem::exists(half));

  const auto device = dir.path() / "device.png";
  // On Linux each write to /dev/full fails for lack of space. Clean-up after the failure must
  // leave both the link and the device in place.
  std::filesystem::create_symlink("/dev/full", device);
  EXPECT_FALSE(render::write_png(device.string(), f));
  EXPECT_TRUE(std::filesystem::is_symlink(device));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

}  // namespace

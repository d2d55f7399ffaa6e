// How large the window opens, where the picture stands in it, and the
// picture drawn at any size (sharp bilinear).
#include "frontend/window/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/window/sharp_bilinear.h"
#include "frontend/window/window_options.h"
#include "render/compositor.h"

namespace {

using frontend::kScaleAutomatic;
using frontend::kScaleFit;
using frontend::PicturePlace;
using frontend::PictureSize;
using frontend::PixelBox;
using frontend::SharpBilinear;

std::string scale_name(int scale) {
  if (scale == kScaleAutomatic) return "automatic";
  return scale == kScaleFit ? "fit" : std::to_string(scale);
}

// The usable desktop less 16x64 of decorations is the room the picture has.
TEST(WindowFit, TheWindowOpensAtAWholeScaleThatFillsMostOfTheDesktopElseFitted) {
  const struct {
    int width, height, scale;
    PictureSize window;
  } cases[] = {
      // A laptop: twice the size would be 800 rows; 640x400 is far from the
      // 1126x704 that fits.
      {1366, 768, kScaleAutomatic, {1126, 704}},
      {1366, 738, kScaleAutomatic, {1078, 674}},     // with a panel
      {1280, 800, kScaleAutomatic, {1178, 736}},
      {1280, 1024, kScaleAutomatic, {1264, 790}},    // the width limits
      // 2x is 1280 of the 1626 columns that fit: more than 3/4.
      {1920, 1080, kScaleAutomatic, {1280, 800}},
      {1920, 1040, kScaleAutomatic, {1280, 800}},
      {1440, 900, kScaleAutomatic, {1280, 800}},
      {1296, 864, kScaleAutomatic, {1280, 800}},     // exactly room for 2x
      {2560, 1440, kScaleAutomatic, {1920, 1200}},
      {2560, 1600, kScaleAutomatic, {1920, 1200}},
      {3840, 2160, kScaleAutomatic, {3200, 2000}},
      {15360, 8640, kScaleAutomatic, {13440, 8400}},  // a whole factor beyond --scale's 8
      {800, 600, kScaleAutomatic, {640, 400}},       // 1x is more than 3/4 of 784x490
      // Tiny desktops: never below the picture itself.
      {640, 480, kScaleAutomatic, {640, 400}},
      {320, 200, kScaleAutomatic, {640, 400}},
      {0, 0, kScaleAutomatic, {640, 400}},
      // Fit: the largest 8:5 window, whole or not.
      {1366, 768, kScaleFit, {1126, 704}},
      {1920, 1080, kScaleFit, {1626, 1016}},
      {2560, 1440, kScaleFit, {2202, 1376}},
      {1296, 864, kScaleFit, {1280, 800}},
      {640, 480, kScaleFit, {640, 400}},
      // A whole factor as asked, whatever the desktop.
      {1366, 768, 2, {1280, 800}},
      {1920, 1080, 1, {640, 400}},
      {1280, 800, 3, {1920, 1200}},
  };
  for (const auto& c : cases) {
    const PictureSize got = frontend::starting_window_size(c.width, c.height, c.scale);
    EXPECT_EQ(got, c.window) << c.width << "x" << c.height << " " << scale_name(c.scale) << ": "
                             << got.width << "x" << got.height;
  }
}

TEST(WindowFit, ThePictureStandsCentredWholeWhereThatFillsMostElseFitted) {
  const struct {
    int width, height, scale;
    bool whole_screen;
    PicturePlace place;
  } cases[] = {
      // Full screen fits the picture to the height (or the width).
      {1366, 768, kScaleAutomatic, true, {68, 0, 1229, 768}},
      {1920, 1080, kScaleAutomatic, true, {96, 0, 1728, 1080}},
      {2560, 1440, kScaleAutomatic, true, {128, 0, 2304, 1440}},
      {3840, 2160, kScaleAutomatic, true, {192, 0, 3456, 2160}},
      {1280, 800, kScaleAutomatic, true, {0, 0, 1280, 800}},
      {1280, 1024, kScaleAutomatic, true, {0, 112, 1280, 800}},
      {1024, 768, kScaleAutomatic, true, {0, 64, 1024, 640}},
      {1500, 900, kScaleAutomatic, true, {30, 0, 1440, 900}},  // maximised
      // In a window a whole factor stays while it fills most of it.
      {1500, 900, kScaleAutomatic, false, {110, 50, 1280, 800}},
      {1600, 850, kScaleAutomatic, false, {160, 25, 1280, 800}},
      {700, 450, kScaleAutomatic, false, {30, 25, 640, 400}},
      {1920, 1080, kScaleAutomatic, false, {96, 0, 1728, 1080}},  // 2x is under 3/4 of 2.7x
      {1279, 1000, kScaleAutomatic, false, {0, 100, 1279, 799}},
      {1366, 768, kScaleAutomatic, false, {68, 0, 1229, 768}},
      // The window opened at a fitting size is fitted exactly.
      {1126, 704, kScaleAutomatic, false, {0, 0, 1126, 704}},
      {1178, 736, kScaleAutomatic, false, {0, 0, 1178, 736}},
      // Fit, windowed or not.
      {1500, 900, kScaleFit, false, {30, 0, 1440, 900}},
      {700, 450, kScaleFit, false, {0, 6, 700, 438}},
      {1280, 800, kScaleFit, false, {0, 0, 1280, 800}},
      // A whole factor as asked, on black, less where it does not fit.
      {1920, 1080, 2, true, {320, 140, 1280, 800}},
      {1366, 768, 1, true, {363, 184, 640, 400}},
      {1500, 900, 2, false, {110, 50, 1280, 800}},
      {3840, 2160, 3, false, {960, 480, 1920, 1200}},
      {1000, 700, 2, false, {180, 150, 640, 400}},
      // Smaller than the picture: its top left shows.
      {639, 399, kScaleAutomatic, true, {0, 0, 640, 400}},
      {800, 300, kScaleFit, false, {80, 0, 640, 400}},
  };
  for (const auto& c : cases) {
    const PicturePlace p = frontend::place_picture(c.width, c.height, c.scale, c.whole_screen);
    EXPECT_EQ(p, c.place) << c.width << "x" << c.height << " " << scale_name(c.scale)
                          << (c.whole_screen ? " on the whole screen" : " in a window") << ": "
                          << p.width << "x" << p.height << " at " << p.x << "," << p.y;
  }
}

// A frame of scattered colours, the same every time.
render::Frame noise_frame() {
  render::Frame f;
  uint32_t seed = 12345;
  for (uint32_t& px : f.pixels) {
    seed = seed * 1103515245u + 12345u;
    px = (seed >> 8) & 0xFFFFFFu;
  }
  return f;
}

// The whole picture at `width` x `height`.
std::vector<uint32_t> drawn(const render::Frame& frame, int width, int height) {
  SharpBilinear scaler(width, height);
  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  scaler.draw(frame, {0, 0, width, height}, out.data(), width);
  return out;
}

// Sizes the window takes: fitted screens, a fitted window, just over the
// picture, just under a whole factor.
const PictureSize kOddSizes[] = {{1229, 768}, {1126, 704}, {1728, 1080}, {2304, 1440},
                                 {3456, 2160}, {641, 401}, {1279, 799}};

TEST(SharpBilinear, AWholeSizeIsTheBlockPictureAndOneColourStaysItself) {
  const render::Frame noise = noise_frame();
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    const auto out = drawn(noise, 640 * k, 400 * k);
    int wrong = 0;
    for (int y = 0; y < 400 * k; ++y)
      for (int x = 0; x < 640 * k; ++x)
        wrong += out[static_cast<size_t>(y) * 640 * k + static_cast<size_t>(x)] !=
                 noise.at(x / k, y / k);
    EXPECT_EQ(wrong, 0);
  }
  render::Frame flat;
  flat.pixels.assign(flat.pixels.size(), 0xC0FFEEu);
  for (const auto& size : kOddSizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    for (uint32_t px : drawn(flat, size.width, size.height)) ASSERT_EQ(px, 0xC0FFEEu);
  }
}

// Every pixel is what the two steps give, worked out plainly: the picture
// of k x k blocks (k the smallest whole factor at least the final size),
// then each pixel's centre sampled bilinear in it.
TEST(SharpBilinear, EveryPixelIsTheBlockPictureSampledBilinear) {
  const render::Frame noise = noise_frame();
  const PictureSize sizes[] = {{1229, 768}, {641, 401}, {1728, 1080}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    const int kx = (size.width + 639) / 640, ky = (size.height + 399) / 400;
    // Where a pixel's centre falls among the blocks: the block before it
    // and how far on towards the next.
    auto sample = [](int p, int pixels, int blocks) {
      const double u = std::clamp((p + 0.5) * blocks / pixels - 0.5, 0.0, blocks - 1.0);
      const int i = static_cast<int>(u);
      return std::pair{i, u - i};
    };
    const auto out = drawn(noise, size.width, size.height);
    int wrong = 0;
    for (int y = 0; y < size.height; ++y) {
      const auto [j, fy] = sample(y, size.height, 400 * ky);
      const int j1 = std::min(j + 1, 400 * ky - 1);
      for (int x = 0; x < size.width; ++x) {
        const auto [i, fx] = sample(x, size.width, 640 * kx);
        const int i1 = std::min(i + 1, 640 * kx - 1);
        const uint32_t px = out[static_cast<size_t>(y) * static_cast<size_t>(size.width) +
                                static_cast<size_t>(x)];
        for (int shift : {0, 8, 16}) {
          auto dot = [&](int bx, int by) { return (noise.at(bx / kx, by / ky) >> shift) & 0xFF; };
          const double want = (dot(i, j) * (1 - fx) + dot(i1, j) * fx) * (1 - fy) +
                              (dot(i, j1) * (1 - fx) + dot(i1, j1) * fx) * fy;
          // Within two of 255: the weights are 256ths, each step rounds.
          if (std::abs(static_cast<double>((px >> shift) & 0xFF) - want) > 2) ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// At least twice the size, the pixel at the middle of every dot's run is
// that dot's colour, for a line one dot wide anywhere; at any size an edge
// between two colours blends in one pixel at most.
TEST(SharpBilinear, ALineOneDotWideKeepsItsColourAndAnEdgeBlendsOnePixelAtMost) {
  constexpr uint32_t kInk = 0xFFFFFFu, kPaper = 0x0000AAu;
  for (const auto& size : kOddSizes) {
    const SharpBilinear scaler(size.width, size.height);
    const bool twice = size.width >= 1280 && size.height >= 800;
    // Every column in turn along the picture's first row, every row along
    // its first column.
    for (bool down : {false, true}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (down ? " rows" : " columns"));
      const int dots = down ? 400 : 640, pixels = down ? size.height : size.width;
      const int length = down ? 640 : 400;  // of each row or column of dots
      const PixelBox first = down ? PixelBox{0, 0, 1, pixels} : PixelBox{0, 0, pixels, 1};
      std::vector<uint32_t> out(static_cast<size_t>(pixels));
      auto paint = [&](render::Frame& f, int d, uint32_t colour) {
        for (int i = 0; i < length; ++i)
          f.pixels[static_cast<size_t>(down ? d * 640 + i : i * 640 + d)] = colour;
      };
      render::Frame line, edge;  // ink at dot d; ink before dot d
      line.pixels.assign(line.pixels.size(), kPaper);
      edge.pixels.assign(edge.pixels.size(), kPaper);
      for (int d = 0; d < dots; ++d) {
        if (d > 0) paint(line, d - 1, kPaper);
        paint(line, d, kInk);
        if (twice) {
          scaler.draw(line, first, out.data(), 1);
          const auto middle = static_cast<size_t>((2 * d + 1) * int64_t{pixels} / (2 * dots));
          ASSERT_EQ(out[middle], kInk) << "the line at " << d;
        }
        scaler.draw(edge, first, out.data(), 1);
        int blended = 0;
        for (uint32_t px : out) blended += px != kInk && px != kPaper;
        ASSERT_LE(blended, 1) << "the edge before " << d;
        paint(edge, d, kInk);
      }
    }
  }
}

// The old picture with reach() of the changed dots drawn again is the new
// picture, and little more is drawn than the dots' own pixels.
TEST(SharpBilinear, ChangedDotsReachAllThePixelsTheyTakePartIn) {
  const render::Frame before = noise_frame();
  const PixelBox boxes[] = {{0, 0, 1, 1},      {639, 399, 640, 400}, {100, 50, 101, 51},
                            {10, 20, 300, 21}, {320, 0, 321, 400},   {0, 0, 640, 400},
                            {33, 77, 150, 190}};
  for (const auto& size : kOddSizes) {
    const SharpBilinear scaler(size.width, size.height);
    const auto old_picture = drawn(before, size.width, size.height);
    for (const auto& b : boxes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " dots " +
                   std::to_string(b.x0) + "," + std::to_string(b.y0) + "-" +
                   std::to_string(b.x1) + "," + std::to_string(b.y1));
      render::Frame after = before;
      for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
          after.pixels[static_cast<size_t>(y * 640 + x)] ^= 0x808080u;
      const PixelBox r = scaler.reach(b);
      auto patched = old_picture;
      const auto w = static_cast<size_t>(size.width);
      scaler.draw(after, r, &patched[static_cast<size_t>(r.y0) * w + static_cast<size_t>(r.x0)],
                  size.width);
      EXPECT_TRUE(patched == drawn(after, size.width, size.height));
      // The dots' own share of the picture, a pixel more on each side.
      const double sx = size.width / 640.0, sy = size.height / 400.0;
      EXPECT_LE(r.x1 - r.x0, (b.x1 - b.x0) * sx + 3);
      EXPECT_LE(r.y1 - r.y0, (b.y1 - b.y0) * sy + 3);
      EXPECT_GE(r.x1 - r.x0, (b.x1 - b.x0) * sx - 1);
      EXPECT_GE(r.y1 - r.y0, (b.y1 - b.y0) * sy - 1);
    }
  }
}

}  // namespace

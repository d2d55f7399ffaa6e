#include "frontend/window/window_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowFit, TheStartingScaleIsTheLargestWholeOneThatFitsWithItsDecorations) {
  const struct {
    int width, height, scale;
  } cases[] = {
      {1366, 738, 1},    // a laptop with a panel: twice the size would be 800 rows
      {1920, 1040, 2},   {2560, 1400, 3},  {3840, 2120, 5},
      {1280, 1024, 1},   // 1280 columns leave no room for the borders at scale 2
      {1296, 864, 2},    // exactly room for scale 2 and its decorations
      {1295, 864, 1},    {1296, 863, 1},
      {15360, 8640, 8},  // no more than the largest --scale
      {320, 200, 1},     {0, 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(frontend::scale_to_fit(c.width, c.height), c.scale) << c.width << "x" << c.height;
}

TEST(WindowFit, ThePictureStandsCentredAtTheLargestWholeScale) {
  const struct {
    int width, height, scale, x, y;
  } cases[] = {
      {1280, 800, 2, 0, 0},     {1500, 900, 2, 110, 50}, {1366, 768, 1, 363, 184},
      {1600, 1000, 2, 160, 100}, {1920, 1080, 2, 320, 140}, {3840, 2160, 5, 320, 80},
      {639, 399, 1, 0, 0},      // smaller than the picture: its top left shows
  };
  for (const auto& c : cases) {
    auto p = frontend::place_picture(c.width, c.height);
    EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(p.x, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(p.y, c.y) << c.width << "x" << c.height;
  }
}

}  // namespace

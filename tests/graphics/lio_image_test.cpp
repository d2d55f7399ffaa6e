/*
 * Puts images on the screen with lio_put, reads them back with lio_get, and compares the dots and
 * bytes with expected values. An image is a byte buffer: width and height, low byte first, then
 * the rows, each holding four planes of (width + 7) / 8 bytes. The last four arguments of lio_put
 * are the drawing mode, the colour switch and the two colours the switch uses. The fixture resets
 * the machine before each test, so dots that a test has not drawn read 0.
 */
#include <vector>

#include "graphics_fixture.h"

namespace {

// A 13 x 7 image takes 4 + 4 * 2 * 7 = 60 bytes. The buffer comes back zeroed, header included, so
// a caller that hands it to lio_put must store the width and height first.
std::vector<uint8_t> image_buffer(int width, int height) {
  return std::vector<uint8_t>(static_cast<size_t>(4 + 4 * ((width + 7) / 8) * height));
}

// The product term makes the step between neighbours change from row to row, so shifted or swapped
// rows show up. The mask keeps the colour in 0 to 15: (12, 6) gives 138, which becomes 10.
int pattern(int x, int y) { return (x * 3 + y * 5 + x * y) & 15; }

TEST_F(GraphicsTest, GetAndPutRoundTripAnOddImageOffTheByteGrid) {
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) lio_pset(21 + x, 30 + y, pattern(x, y));
  auto image = image_buffer(13, 7);
  ASSERT_EQ(image.size(), 60u);
  lio_get(21, 30, 33, 36, image.data(), static_cast<int>(image.size()));
  EXPECT_EQ(image[0], 13);
  EXPECT_EQ(image[1], 0);
  EXPECT_EQ(image[2], 7);
  EXPECT_EQ(image[3], 0);

  // Each 13-dot row is stored in 16 bits. Over a background of 5, the three spare bits would show
  // at x = 320 to 322 if they were drawn.
  fill_screen(5);
  lio_put(307, 201, image.data(), static_cast<int>(image.size()), 0, 0, 0, 0);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(dot(307 + x, 201 + y), pattern(x, y)) << x << "," << y;
  // Nothing beside it changed.
  for (int y = 200; y <= 208; ++y) {
    EXPECT_EQ(dot(306, y), 5);
    EXPECT_EQ(dot(320, y), 5);
  }
  for (int x = 306; x <= 320; ++x) {
    EXPECT_EQ(dot(x, 200), 5);
    EXPECT_EQ(dot(x, 208), 5);
  }
}

TEST_F(GraphicsTest, ImageRowsHoldPlanesZeroToThreeMostSignificantBitLeft) {
  // 9 x 1: dot 0 colour 1 (plane 0), dot 1 colour 2, dot 8 colour 12.
  uint8_t image[4 + 4 * 2] = {9, 0, 1, 0,
                              0x80, 0x00, 0x40, 0x00, 0x00, 0x80, 0x00, 0x80};
  lio_put(100, 100, image, sizeof image, 0, 0, 0, 0);
  EXPECT_EQ(dot(100, 100), 1);
  EXPECT_EQ(dot(101, 100), 2);
  EXPECT_EQ(dot(102, 100), 0);
  EXPECT_EQ(dot(108, 100), 12);

  // The buffer starts as zeros, so the comparison also proves that lio_get writes the header.
  uint8_t back[sizeof image] = {};
  lio_get(100, 100, 108, 100, back, sizeof back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + sizeof back),
            std::vector<uint8_t>(image, image + sizeof image));
}

TEST_F(GraphicsTest, PutReplacesTheDotsUnderIt) {
  fill_screen(15);
  auto image = image_buffer(3, 2);  // all colour 0
  image[0] = 3;
  image[2] = 2;
  lio_put(0, 0, image.data(), static_cast<int>(image.size()), 0, 0, 0, 0);
  EXPECT_EQ(dot(0, 0), 0);
  EXPECT_EQ(dot(2, 1), 0);
  EXPECT_EQ(dot(3, 0), 15);
}

// The 16 x 3 image covers columns 630 to 645 and rows 398 to 400. Dots past column 639 would land
// at the start of the next row if they wrapped, hence the look at (0, 399).
TEST_F(GraphicsTest, PutAtTheScreenEdgeIsClipped) {
  std::vector<uint8_t> image(4 + 4 * 2 * 3, 0xFF);
  image[0] = 16, image[1] = 0, image[2] = 3, image[3] = 0;
  lio_put(630, 398, image.data(), static_cast<int>(image.size()), 0, 0, 0, 0);
  EXPECT_EQ(dot(639, 399), 15);
  EXPECT_EQ(dot(630, 398), 15);
  EXPECT_EQ(dot(0, 0), 0);  // nothing wrapped round
  EXPECT_EQ(dot(0, 399), 0);
}

TEST_F(GraphicsTest, ShortBuffersAreLeftAlone) {
  std::vector<uint8_t> image(20, 0xFF);
  image[0] = 13, image[1] = 0, image[2] = 7, image[3] = 0;  // needs 60 bytes
  lio_put(0, 0, image.data(), static_cast<int>(image.size()), 0, 0, 0, 0);
  EXPECT_EQ(dot(0, 0), 0);

  // One byte less than the 60 that 13 x 7 dots need. The first byte must survive, so the size has
  // to be checked before the header is written.
  std::vector<uint8_t> small(59, 0xAA);
  lio_get(0, 0, 12, 6, small.data(), static_cast<int>(small.size()));
  EXPECT_EQ(small[0], 0xAA);
}

TEST_F(GraphicsTest, ColourSwitchDrawsTheImageInTwoColours) {
  uint8_t image[4 + 4] = {2, 0, 1, 0, 0x80, 0x00, 0x00, 0x80};  // colours 9 and 0
  lio_put(10, 10, image, sizeof image, 0, 1, 14, 3);
  EXPECT_EQ(dot(10, 10), 14);
  EXPECT_EQ(dot(11, 10), 3);
}

struct PutModeCase {
  int mode, under, image, result;
};

class PutModes : public GraphicsTest, public ::testing::WithParamInterface<PutModeCase> {};

TEST_P(PutModes, CombineWithTheScreen) {
  const PutModeCase& c = GetParam();
  lio_pset(50, 50, c.under);
  uint8_t image[4 + 4] = {1, 0, 1, 0};
  // Spreads the colour over one byte per plane, with the single dot in the top bit: colour 6
  // becomes 0x00, 0x80, 0x80, 0x00.
  for (int p = 0; p < 4; ++p) image[4 + p] = (c.image >> p) & 1 ? 0x80 : 0x00;
  lio_put(50, 50, image, sizeof image, c.mode, 0, 0, 0);
  EXPECT_EQ(dot(50, 50), c.result);
}

// The expected results are copy for mode 0, inversion for 1 (6 becomes 9), OR for 2 (9 and 6 give
// 15), AND for 3 (12 and 6 give 4) and XOR for 4 (12 and 6 give 10).
INSTANTIATE_TEST_SUITE_P(Modes, PutModes,
                         ::testing::Values(PutModeCase{0, 9, 6, 6}, PutModeCase{1, 0, 6, 9},
                                           PutModeCase{2, 9, 6, 15}, PutModeCase{3, 12, 6, 4},
                                           PutModeCase{4, 12, 6, 10}),
                         [](const auto& info) {
                           return "mode" + std::to_string(info.param.mode) + "_under" +
                                  std::to_string(info.param.under) + "_image" + std::to_string(info.param.image);
                         });

}  // namespace

/*
 * Checks what graphics_init, detect_16_colors and graphics_term do to the colour mode, the
 * palette, the screen and the heap. SetUp resets the machine and loads a marker palette but does
 * not start the graphics, so a test can take away the intensity plane or limit the heap first.
 * There is no TearDown, so a test whose graphics_init succeeds must call graphics_term itself.
 */
#include <gtest/gtest.h>

#include "graphics/lio.h"
#include "platform/machine.h"

namespace {

// Sixteen different values, so one comparison shows whether a call replaced or reordered the
// palette.
constexpr std::array<uint16_t, 16> kMarker = {0x123, 0x234, 0x345, 0x456, 0x567, 0x678,
                                              0x789, 0x89A, 0x9AB, 0xABC, 0xBCD, 0xCDE,
                                              0xDEF, 0xEF0, 0xF01, 0x012};

class GraphicsInit : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    pc98::machine().graphics.palette = kMarker;
  }
  pc98::Machine& m() { return pc98::machine(); }
};

TEST_F(GraphicsInit, SixteenColourMachineGetsTheStandardTable) {
  // A non-zero start colour, so that 0 afterwards is the work of graphics_init and not of the
  // reset.
  m().graphics.set_dot(0, 0, 7);
  ASSERT_EQ(graphics_init(1), 1);
  EXPECT_TRUE(graphics_16_colors());
  EXPECT_TRUE(m().graphics.analog_mode);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(m().graphics.palette[static_cast<size_t>(i)], lio_palette_tables[0][i]);
  EXPECT_EQ(m().graphics.dot(0, 0), 0);  // the probe dot is cleared again
  graphics_term();
}

TEST_F(GraphicsInit, EightColourMachineStaysInEightColourModeWithNoPaletteLoaded) {
  m().graphics.has_intensity_plane = false;
  ASSERT_EQ(graphics_init(1), 1);
  EXPECT_FALSE(graphics_16_colors());
  EXPECT_FALSE(m().graphics.analog_mode);
  EXPECT_EQ(m().graphics.palette, kMarker);
  graphics_term();
}

TEST_F(GraphicsInit, DetectOnAnEightColourMachineLeavesEightColourMode) {
  m().graphics.has_intensity_plane = false;
  // Starts in the opposite state, so the false below shows that detection switched the mode off.
  m().graphics.analog_mode = true;
  detect_16_colors();
  EXPECT_FALSE(graphics_16_colors());
  EXPECT_FALSE(m().graphics.analog_mode);
  EXPECT_EQ(m().graphics.palette, kMarker);
}

TEST_F(GraphicsInit, FailsWithoutMemoryAndChangesNothing) {
  // One byte less than graphics_init(1) asks for: 0x1410 + 1024 is 6160, and the limit is 6159.
  // The checks after the failure require that the memory is obtained before the mode, palette or
  // screen is touched.
  m().set_heap_limit(0x1410 + 1024 - 1);
  m().graphics.set_dot(0, 0, 7);
  EXPECT_EQ(graphics_init(1), 0);
  EXPECT_EQ(m().heap_in_use(), 0u);
  EXPECT_FALSE(m().graphics.analog_mode);
  EXPECT_EQ(m().graphics.palette, kMarker);
  EXPECT_EQ(m().graphics.dot(0, 0), 7);
}

struct BlockCase {
  int flags, paint_size;
  size_t block;
};

class WorkBlock : public GraphicsInit, public ::testing::WithParamInterface<BlockCase> {};

// The heap limit equals the expected block, so success proves that no more was needed, and
// heap_in_use proves that no less was taken. Bit 1 of the flags makes paint_size count: flags 3
// with 4096 adds 4096 bytes, while flags 1 ignores it and adds 1024.
TEST_P(WorkBlock, SizeFollowsThePaintSizeFlag) {
  const BlockCase& c = GetParam();
  m().set_heap_limit(c.block);
  ASSERT_EQ(graphics_init(c.flags, c.paint_size), 1);
  EXPECT_EQ(m().heap_in_use(), c.block);
  graphics_term();
  EXPECT_EQ(m().heap_in_use(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Blocks, WorkBlock,
                         ::testing::Values(BlockCase{1, 4096, 0x1410 + 1024},  // size not flagged
                                           BlockCase{0, 0, 0x1410 + 1024},
                                           BlockCase{3, 4096, 0x1410 + 4096},
                                           BlockCase{2, 0, 0x1410}),
                         [](const auto& info) {
                           return "flags" + std::to_string(info.param.flags) + "_paint" +
                                  std::to_string(info.param.paint_size);
                         });

TEST_F(GraphicsInit, FlaggedPaintSizeBeyondTheBudgetFails) {
  m().set_heap_limit(0x1410 + 2048);
  // One byte over the budget. The call after it fits exactly, which also requires that the failed
  // one left nothing allocated.
  EXPECT_EQ(graphics_init(3, 2049), 0);
  EXPECT_EQ(graphics_init(3, 2048), 1);
  graphics_term();
}

// The last argument selects the palette mode: 2 turns analog mode on, 0 turns it off. Neither call
// may load a palette, so the marker has to survive both.
TEST_F(GraphicsInit, ColourOneSwitchesPaletteModeAndKeepsFFColours) {
  lio_color1(0, 0, 7, 2);
  EXPECT_TRUE(m().graphics.analog_mode);
  lio_color1(0xFF, 0xFF, 0xFF, 0);
  EXPECT_FALSE(m().graphics.analog_mode);
  EXPECT_EQ(m().graphics.palette, kMarker);
}

}  // namespace

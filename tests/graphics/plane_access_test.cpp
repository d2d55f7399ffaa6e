/*
 * Writes and reads single bytes of the screen planes and sets palette entries through plane_write,
 * plane_read and palette_set, then checks the machine's planes, dots and palette. The tests call
 * analog_setup before using any of the three. A plane number is not a colour bit: number 1 is
 * green, which counts as 4 in a dot's colour. Positions are byte offsets, 80 bytes to a row of 640
 * dots.
 */
#include "graphics/plane_access.h"
#include "graphics_fixture.h"

namespace {

struct PlaneCase {
  int number;
  pc98::Plane plane;
};

class PlaneAccess : public GraphicsTest, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneAccess, NumbersNameIntensityGreenRedBlue) {
  const PlaneCase& c = GetParam();
  analog_setup();
  // Offset 5 * 80 + 2 is the third byte of row 5, dots 16 to 23. The value 0x81 lights the first
  // and last of them. The loop that follows also requires the other three planes to stay empty.
  plane_write(c.number, 5 * 80 + 2, 0x81);
  for (int p = 0; p < 4; ++p)
    EXPECT_EQ(screen().planes[static_cast<size_t>(p)][5 * 80 + 2],
              p == static_cast<int>(c.plane) ? 0x81 : 0x00);
  EXPECT_EQ(plane_read(c.number, 5 * 80 + 2), 0x81);
  EXPECT_EQ(dot(16, 5), 1 << static_cast<int>(c.plane));
  EXPECT_EQ(dot(23, 5), 1 << static_cast<int>(c.plane));
}

INSTANTIATE_TEST_SUITE_P(Planes, PlaneAccess,
                         ::testing::Values(PlaneCase{0, pc98::Plane::Intensity},
                                           PlaneCase{1, pc98::Plane::Green},
                                           PlaneCase{2, pc98::Plane::Red},
                                           PlaneCase{3, pc98::Plane::Blue}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the plane is spelled out as a word.
                           const char* plane = "";
                           switch (info.param.plane) {
                             case pc98::Plane::Blue: plane = "blue"; break;
                             case pc98::Plane::Red: plane = "red"; break;
                             case pc98::Plane::Green: plane = "green"; break;
                             case pc98::Plane::Intensity: plane = "intensity"; break;
                           }
                           return "number" + std::to_string(info.param.number) + "_" + plane;
                         });

TEST_F(GraphicsTest, AnalogSetupSwitchesToSixteenColours) {
  // The final 0 switches analog mode off, so finding it on afterwards is the work of analog_setup.
  lio_color1(0, 0, 7, 0);
  analog_setup();
  EXPECT_TRUE(screen().analog_mode);
  ASSERT_NE(plane_write, nullptr);
  ASSERT_NE(plane_read, nullptr);
  ASSERT_NE(palette_set, nullptr);
  analog_setup();  // again, as every picture file does
  EXPECT_TRUE(screen().analog_mode);
}

TEST_F(GraphicsTest, PaletteSetWritesTheAnalogRegisters) {
  analog_setup();
  // The second level goes to the top digit of the entry, the first to the middle and the third to
  // the bottom: 3, C, 5 is stored as 0xC35.
  palette_set(11, 0x3, 0xC, 0x5);
  EXPECT_EQ(screen().palette[11], 0xC35);
  palette_set(0, 15, 15, 15);
  EXPECT_EQ(screen().palette[0], 0xFFF);
  EXPECT_EQ(screen().palette[11], 0xC35);
}

// A plane has 80 * 400 = 32000 bytes, so offsets run from 0 to 31999 and plane numbers from 0 to
// 3. Writes outside are dropped and reads give 0.
TEST_F(GraphicsTest, PlaneOffsetsOutsideThePlaneAreIgnored) {
  analog_setup();
  plane_write(1, -1, 0xFF);
  plane_write(1, 32000, 0xFF);
  plane_write(4, 0, 0xFF);
  EXPECT_EQ(plane_read(1, 32000), 0);
  EXPECT_EQ(plane_read(-1, 0), 0);
  for (const auto& plane : screen().planes)
    for (uint8_t b : plane) ASSERT_EQ(b, 0);
  // The last valid byte, to show that the limit is not one too low. Its lowest bit is the bottom
  // right dot.
  plane_write(1, 31999, 0x01);
  EXPECT_EQ(dot(639, 399), 4);
}

TEST(GraphicsEightColours, IntensityPlaneIsNotThere) {
  pc98::reset_machine();
  pc98::machine().graphics.has_intensity_plane = false;
  // Called without graphics_init, which the plane functions do not need. Number 0 is the intensity
  // plane, so on this machine the write is lost and the read gives 0.
  analog_setup();
  plane_write(0, 0, 0xFF);
  EXPECT_EQ(plane_read(0, 0), 0);
  EXPECT_EQ(pc98::machine().graphics.dot(0, 0), 0);
}

}  // namespace

/*
 * Each test starts from a title screen drawn over deliberately dirty text, graphics and palette.
 * Setup does the drawing, and the tests only read the result back as text cells, palette entries,
 * dots or whole picture blocks. They check both what was replaced and what had to survive.
 */
#include <vector>

#include "console/text_screen.h"
#include "graphics/art/builtin_picture_data.h"
#include "graphics/palette.h"
#include "graphics/title_screen.h"
#include "graphics_fixture.h"

namespace {

class TitleScreen : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    text_init();
    pc98::machine().text.chars.fill('X');
    fill_screen(3);
    // Drawn after the fill, which would wipe it; this row must come through title_screen
    // unchanged.
    for (int x = 0; x < 640; ++x) lio_pset(x, 390, x % 16);
    palette_black();
    title_screen();
  }
  void TearDown() override {
    text_term();
    GraphicsTest::TearDown();
  }

  static bool picture_at(const BuiltinPicture& p, int x, int y) {
    // Width and height lead the data, low byte first: 0x40, 0x01 gives 320. The captured block
    // must match header and dots alike.
    int w = p.data[0] | p.data[1] << 8, h = p.data[2] | p.data[3] << 8;
    std::vector<uint8_t> back(static_cast<size_t>(p.length));
    lio_get(x, y, x + w - 1, y + h - 1, back.data(), p.length);
    return back == std::vector<uint8_t>(p.data, p.data + p.length);
  }
};

TEST_F(TitleScreen, LeavesTheTextScreenEmpty) {
  for (uint16_t c : pc98::machine().text.chars) ASSERT_EQ(c, 0x0020);
}

TEST_F(TitleScreen, ShowsTheBookInTheStandardPalette) {
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(screen().palette[static_cast<size_t>(i)], lio_palette_tables[0][i]);
  EXPECT_EQ(dot(40, 15), 15);
  EXPECT_EQ(dot(323, 200), 15);
  EXPECT_EQ(dot(60, 30), 10);
  EXPECT_EQ(dot(10, 10), 0);
  for (int x = 0; x < 640; ++x) EXPECT_EQ(dot(x, 390), x % 16);
}

TEST_F(TitleScreen, HasBothBannersInTheirPlaces) {
  EXPECT_TRUE(picture_at(picture_title_banner, 215, 90));
  EXPECT_TRUE(picture_at(picture_circle_banner, 115, 55));
}

TEST_F(TitleScreen, HasABlackPanelWithAYellowEdgeOnTheRightPage) {
  for (int x = 355; x <= 580; ++x) {
    EXPECT_EQ(dot(x, 40), 6);
    EXPECT_EQ(dot(x, 355), 6);
  }
  for (int y = 40; y <= 355; ++y) {
    EXPECT_EQ(dot(355, y), 6);
    EXPECT_EQ(dot(580, y), 6);
  }
  int inside = 0;
  // The bounds skip the edges, and one sum over 224 by 314 dots reports a single failure.
  for (int y = 41; y < 355; ++y)
    for (int x = 356; x < 580; ++x) inside += dot(x, y) != 0;
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(dot(354, 200), 10);
  EXPECT_EQ(dot(581, 200), 10);
}

}  // namespace

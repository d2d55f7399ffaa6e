#include <cstdlib>

#include "graphics/page_frame.h"
#include "graphics/palette.h"
#include "graphics_fixture.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// Where the book's lines run.
constexpr Segment kLines[] = {
    {40, 15, 290, 15},    {290, 15, 323, 23},   {323, 23, 356, 15},   {356, 15, 605, 15},
    {605, 15, 605, 370},  {605, 370, 356, 370}, {356, 370, 323, 378}, {323, 378, 290, 370},
    {290, 370, 40, 370},  {40, 370, 40, 15},    {323, 23, 323, 378},  {38, 17, 38, 372},
    {36, 19, 36, 374},    {34, 21, 34, 376},    {32, 23, 32, 378},    {38, 372, 298, 372},
    {36, 374, 306, 374},  {34, 376, 314, 376},  {32, 378, 323, 378},  {348, 372, 603, 372},
    {340, 374, 601, 374}, {332, 376, 599, 376}, {323, 378, 597, 378},
};

class PageFrame : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // Something everywhere, and a pattern in the colour editor's rows.
    fill_screen(3);
    for (int y = 384; y < 400; ++y)
      for (int x = 0; x < 640; ++x) lio_pset(x, y, (x + y) % 16);
    palette_standard();
    draw_page_frame();
  }
  // Inside a page: left of the spine and right of it, between the edges.
  static bool on_left_page(int x, int y) { return x > 40 && x < 323 && y > 15 && y < 370; }
};

TEST_F(PageFrame, PaletteIsAllBlackUntilTheCallerSetsOne) {
  for (uint16_t v : screen().palette) EXPECT_EQ(v, 0x000);
}

TEST_F(PageFrame, LinesAreInColourFifteenWhereTheTablePutsThem) {
  for (const Segment& s : kLines) {
    EXPECT_EQ(dot(s.x1, s.y1), 15) << s.x1 << "," << s.y1;
    EXPECT_EQ(dot(s.x2, s.y2), 15) << s.x2 << "," << s.y2;
    EXPECT_EQ(dot((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2), 15);
  }
  // Every dot of a straight line.
  for (int x = 40; x <= 290; ++x) EXPECT_EQ(dot(x, 15), 15);
  for (int y = 23; y <= 378; ++y) EXPECT_EQ(dot(323, y), 15);
  for (int y = 15; y <= 370; ++y) EXPECT_EQ(dot(605, y), 15);
}

TEST_F(PageFrame, BothPagesAreFilledUpToTheirEdges) {
  for (int y = 16; y <= 369; ++y) {
    EXPECT_EQ(dot(41, y), 10) << y;
    EXPECT_EQ(dot(604, y), 10) << y;
  }
  for (int x = 41; x <= 289; ++x) {
    EXPECT_EQ(dot(x, 16), 10);
    EXPECT_EQ(dot(x, 369), 10);
  }
  for (int x = 357; x <= 604; ++x) {
    EXPECT_EQ(dot(x, 16), 10);
    EXPECT_EQ(dot(x, 369), 10);
  }
  // Right beside the spine, on both sides, and under the dipping top edge.
  for (int y = 24; y <= 369; ++y) {
    EXPECT_EQ(dot(322, y), 10);
    EXPECT_EQ(dot(324, y), 10);
  }
  // Right under and right over the edges that dip towards the spine.
  for (int x = 291; x <= 355; ++x) {
    if (x == 323) continue;
    int top = 200, bottom = 200;
    while (dot(x, top) != 15) --top;
    while (dot(x, bottom) != 15) ++bottom;
    EXPECT_EQ(dot(x, top + 1), 10) << x;
    EXPECT_EQ(dot(x, bottom - 1), 10) << x;
    EXPECT_GE(top, 15);
    EXPECT_LE(bottom, 378);
  }
}

TEST_F(PageFrame, NothingButLinesAndPagesInsideTheBook) {
  int others = 0;
  for (int y = 15; y <= 378; ++y)
    for (int x = 40; x <= 605; ++x) {
      int c = dot(x, y);
      if (c != 15 && c != 10 && c != 0) ++others;
    }
  EXPECT_EQ(others, 0);
}

TEST_F(PageFrame, BlackOutsideTheBook) {
  for (int x = 0; x < 640; ++x) {
    for (int y = 0; y < 15; ++y) ASSERT_EQ(dot(x, y), 0) << x << "," << y;
    for (int y = 379; y < 384; ++y) ASSERT_EQ(dot(x, y), 0) << x << "," << y;
  }
  for (int y = 0; y < 384; ++y) {
    for (int x = 0; x < 32; ++x) ASSERT_EQ(dot(x, y), 0);
    for (int x = 606; x < 640; ++x) ASSERT_EQ(dot(x, y), 0);
  }
  // Above the top edge where it dips to the spine, below the bottom edge.
  EXPECT_EQ(dot(320, 16), 0);
  EXPECT_EQ(dot(326, 16), 0);
  EXPECT_EQ(dot(300, 377), 0);
  EXPECT_EQ(dot(345, 377), 0);
  // Between the stacked page edges.
  EXPECT_EQ(dot(37, 200), 0);
  EXPECT_EQ(dot(33, 200), 0);
  EXPECT_EQ(dot(200, 373), 0);
  EXPECT_EQ(dot(500, 377), 0);
}

TEST_F(PageFrame, BottomSixteenRowsAreUntouched) {
  for (int y = 384; y < 400; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_EQ(dot(x, y), (x + y) % 16) << x << "," << y;
}

TEST_F(PageFrame, PaintStaysOnItsPage) {
  // Every page dot is colour 10; no 10 anywhere outside the two pages.
  int stray = 0;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 640; ++x) {
      bool left = on_left_page(x, y);
      bool right = x > 323 && x < 605 && y > 15 && y < 370;
      if (dot(x, y) == 10 && !left && !right) {
        // the bottom edges dip towards the spine
        bool dip = x > 290 && x < 356 && y > 369 && y < 378;
        if (!dip) ++stray;
      }
    }
  EXPECT_EQ(stray, 0);
}

TEST_F(PageFrame, PagesTakeTheirColourFromEntryTen) {
  lio_color2(10, 0x5A3);
  EXPECT_EQ(dot(160, 200), 10);
  EXPECT_EQ(screen().palette[10], 0x5A3);
}

TEST_F(GraphicsTest, StandardAndBlackPalettes) {
  palette_standard();
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(screen().palette[static_cast<size_t>(i)], lio_palette_tables[0][i]);
  EXPECT_EQ(screen().palette[10], 0x0A0);
  EXPECT_EQ(screen().palette[15], 0xAAA);
  palette_black();
  for (uint16_t v : screen().palette) EXPECT_EQ(v, 0x000);
}

}  // namespace

/*
 * Checks the built-in pictures both as stored data and as the dots their draw functions put on the
 * screen. One table drives the parameterised tests, giving each picture its expected header, its
 * byte length and a place to draw it. The overlay tests then draw one picture over another and
 * compare dots, so frames and poses must agree in position as well as in content.
 */
#include <vector>

#include "graphics/art/builtin_picture_data.h"
#include "graphics/builtin_pictures.h"
#include "graphics/palette.h"
#include "graphics_fixture.h"

namespace {

struct PictureCase {
  const char* name;
  const BuiltinPicture* picture;
  void (*draw)(int, int);
  // length counts four header bytes and then, for each row, four planes of whole bytes: 37 dots
  // take 5 bytes, so 4 + 4 * 5 * 152 = 3044. x and y are where the drawing test puts the picture.
  int width, height, length, x, y;
};

const PictureCase kPictures[] = {
    {"title_banner", &picture_title_banner, draw_title_banner, 43, 184, 4420, 215, 90},
    {"circle_banner", &picture_circle_banner, draw_circle_banner, 37, 152, 3044, 115, 55},
    {"poet", &picture_poet, draw_poet, 111, 115, 6444, 75, 225},
    {"poet_detail", &picture_poet_detail, draw_poet_detail, 47, 71, 1708, 101, 257},
    {"poet_dozing", &picture_poet_dozing, draw_poet_dozing, 111, 116, 6500, 75, 225},
    {"bubble", &picture_bubble, draw_bubble, 12, 12, 100, 132, 278},
};

class Pictures : public GraphicsTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Pictures, HaveTheirSizeAndTheStandardPalette) {
  const PictureCase& c = GetParam();
  const uint8_t* d = c.picture->data;
  EXPECT_EQ(d[0] | d[1] << 8, c.width);
  EXPECT_EQ(d[2] | d[3] << 8, c.height);
  EXPECT_EQ(c.picture->length, c.length);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(c.picture->palette[i], lio_palette_tables[0][i]);
}

TEST_P(Pictures, DrawingPutsTheImageAndLeavesTheStandardPalette) {
  const PictureCase& c = GetParam();
  // A black palette and a screen of colour 12 first: a draw that left the palette alone fails
  // below, and the dots around the picture have a known colour.
  palette_black();
  lio_color1(0, 0, 7, 0);
  fill_screen(12);
  c.draw(c.x, c.y);
  EXPECT_TRUE(screen().analog_mode);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(screen().palette[static_cast<size_t>(i)], lio_palette_tables[0][i]);

  std::vector<uint8_t> back(static_cast<size_t>(c.length));
  // Reads the block back in the stored format, header included, so one comparison covers size and
  // dots.
  lio_get(c.x, c.y, c.x + c.width - 1, c.y + c.height - 1, back.data(), c.length);
  EXPECT_EQ(back, std::vector<uint8_t>(c.picture->data, c.picture->data + c.length));
  EXPECT_EQ(dot(c.x - 1, c.y), 12);
  EXPECT_EQ(dot(c.x + c.width, c.y + c.height - 1), 12);
  EXPECT_EQ(dot(c.x, c.y + c.height), 12);
}

TEST_P(Pictures, UseMoreThanOneColour) {
  const PictureCase& c = GetParam();
  c.draw(0, 0);
  std::vector<int> seen(16);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) seen[static_cast<size_t>(dot(x, y))] = 1;
  int colours = 0;
  for (int s : seen) colours += s;
  EXPECT_GE(colours, 2);
}

INSTANTIATE_TEST_SUITE_P(All, Pictures, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// An animation frame laid over its picture must meet it without a seam: the
// frame's outermost dots are the picture's own.
void expect_seamless(void (*base)(int, int), int bx, int by, void (*frame)(int, int), int fx,
                     int fy, int fw, int fh) {
  base(bx, by);
  std::vector<int> before;
  for (int y = fy; y < fy + fh; ++y)
    for (int x = fx; x < fx + fw; ++x) before.push_back(pc98::machine().graphics.dot(x, y));
  frame(fx, fy);
  // i follows the same row by row order in which before was filled, so before[i] is the old dot at
  // x, y.
  size_t i = 0;
  int changed = 0;
  for (int y = fy; y < fy + fh; ++y)
    for (int x = fx; x < fx + fw; ++x, ++i) {
      int now = pc98::machine().graphics.dot(x, y);
      bool edge = x == fx || y == fy || x == fx + fw - 1 || y == fy + fh - 1;
      if (edge) {
        EXPECT_EQ(now, before[i]) << x << "," << y;
      }
      changed += now != before[i];
    }
  EXPECT_GT(changed, 0);  // and it does show something else
}

TEST_F(GraphicsTest, PoetDetailLinesUpWithThePoet) {
  expect_seamless(draw_poet, 75, 225, draw_poet_detail, 101, 257, 47, 71);
}

TEST_F(GraphicsTest, BubbleLinesUpWithTheDozingPoet) {
  expect_seamless(draw_poet_dozing, 75, 225, draw_bubble, 132, 278, 12, 12);
}

TEST_F(GraphicsTest, DozingPoetCoversThePoet) {
  draw_poet(75, 225);
  draw_poet_dozing(75, 225);
  std::vector<int> dozing;
  for (int y = 225; y < 341; ++y)
    for (int x = 75; x < 186; ++x) dozing.push_back(dot(x, y));
  // Clears the first drawing so that the second shows the dozing poet alone; a dot of the waking
  // poet left showing in the first would differ.
  lio_cls();
  draw_poet_dozing(75, 225);
  size_t i = 0;
  for (int y = 225; y < 341; ++y)
    for (int x = 75; x < 186; ++x, ++i) ASSERT_EQ(dot(x, y), dozing[i]);
}

}  // namespace

// A shown picture as the launcher's dumps give it: the dots through the
// picture's own palette in the PNG, the haiku column in the text dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture_fixture.h"
#include "render/compositor.h"
#include "support/collection_text.h"
#include "support/session.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(PictureDump, DotsPaletteAndTheHaikuColumnOfAShownPicture) {
  TempDir dir;
  // 64x32 HGR: bpr 8, xoff 24 (dot 192), yoff 184; the haiku column is
  // text column 56, the pen name 54.
  dir.write("DOTS.HGR", picture_bytes(PictureFormat::hgr, 64, 32, 32, 8));
  dir.write("91年06月.HIK", sjis(collection_header("91年06月") + "GAZOU=DOTS.HGR\r\n" +
                                  haiku_line("「春の海」ひねもす", "蕪村")));
  const std::string run = "cd '" + dir.str() + "' && '" VELDOR_BINARY
                          "' --headless --keys '{down}{down}{enter}{down}{enter}{enter}' "
                          "--dump-png shown.png --dump-text shown.txt";
  ASSERT_EQ(run_command(run).code, 0);
  const RgbPicture png = read_rgb_png(dir.str() + "/shown.png");
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 400);

  auto rgb_of = [](int colour) {
    const auto v = test_colour(colour);
    return render::palette_rgb(static_cast<uint16_t>(v[1] << 8 | v[0] << 4 | v[2]));
  };
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      if (png.at(192 + x, 184 + y) != rgb_of(test_dot(PictureFormat::hgr, x, y)) && ++wrong < 5)
        ADD_FAILURE() << "dot " << x << "," << y;
  EXPECT_EQ(wrong, 0);
  // Around the picture, where no text stands: colour 0 of its palette.
  for (int y : {0, 183, 216, 399})
    for (int x : {0, 191, 256, 639}) EXPECT_EQ(png.at(x, y), rgb_of(0)) << x << "," << y;
  EXPECT_EQ(png.at(191, 200), rgb_of(0));
  EXPECT_EQ(png.at(256, 200), rgb_of(0));

  // The text dump: the haiku down column 56 from row 3 with its vertical
  // brackets (presentation forms), the pen name on rows 20-21 of column
  // 54, white; nothing else.
  const auto lines = lines_of(dir.read("shown.txt"));
  ASSERT_GE(lines.size(), 51u);
  const std::vector<std::string> column = {"\uFE41", "春", "の", "海", "\uFE42", "ひ", "ね", "も", "す"};
  for (size_t i = 0; i < column.size(); ++i)
    EXPECT_EQ(lines[2 + i], std::string(55, ' ') + column[i] + std::string(23, ' ')) << i;
  EXPECT_EQ(lines[2 + column.size()], std::string(80, ' '));
  EXPECT_EQ(lines[19], std::string(53, ' ') + "蕪" + std::string(25, ' '));
  EXPECT_EQ(lines[20], std::string(53, ' ') + "村" + std::string(25, ' '));
  EXPECT_EQ(lines[21], std::string(53, ' ') + "　" + std::string(25, ' '));
  for (int row : {0, 1, 24}) EXPECT_EQ(lines[static_cast<size_t>(row)], std::string(80, ' ')) << row;
  // Colours: white (7) in the column's cells.
  EXPECT_EQ(lines[26 + 2].substr(55, 2), "77");
  EXPECT_EQ(lines[26 + 19].substr(53, 2), "77");
  // The picture's own colours are white text over it: a lit glyph dot of
  // the first cell of the column is text white.
  bool lit = false;
  for (int y = 32; y < 48; ++y)
    for (int x = 440; x < 456; ++x) lit = lit || png.at(x, y) == 0xFFFFFF;
  EXPECT_TRUE(lit);
}

}  // namespace

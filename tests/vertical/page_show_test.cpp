#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/text_screen.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"
#include "vertical/color_settings.h"
#include "vertical/page_grid.h"
#include "vertical_fixture.h"

namespace {

uint16_t char_cell(int x, int y) { return pc98::machine().text.char_at((y - 1) * 160 + (x - 1) * 2); }
uint16_t attr_cell(int x, int y) { return pc98::machine().text.attr_at((y - 1) * 160 + (x - 1) * 2); }

class VerticalPageShow : public ::testing::Test {
 protected:
  void SetUp() override {
    pc98::reset_machine();
    text_init();
    // Something on every cell, so that what the page leaves alone shows.
    auto& t = pc98::machine().text;
    t.chars.fill('#');
    t.attrs.fill(0x81);
    color_settings = ColorSettings{};
    grid_clear();
  }
};

TEST_F(VerticalPageShow, GridOnRowsThreeToTwentyThreeInTheTextColour) {
  std::memcpy(page_grid.row(0) + 71, "\x8A\xBF", 2);   // 漢, first column
  std::memcpy(page_grid.row(5) + 8, "A ", 2);          // last column
  std::memcpy(page_grid.row(20) + 35, "\xEB\xD3", 2);  // hanging 」, left half
  color_settings.text_color = 2;
  page_show();

  const pc98::CellPair kan = pc98::sjis_cells(0x8A, 0xBF);
  const pc98::CellPair close = pc98::sjis_cells(0xEB, 0xD3);
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= 80; ++x) {
      const bool on_page = y >= 3 && y <= 23 && x <= 73;
      uint16_t expected = on_page ? 0x0020 : '#';
      if (y == 3 && x == 72) expected = kan.left;
      if (y == 3 && x == 73) expected = kan.right;
      if (y == 8 && x == 9) expected = 'A';
      if (y == 23 && x == 36) expected = close.left;
      if (y == 23 && x == 37) expected = close.right;
      EXPECT_EQ(char_cell(x, y), expected) << x << "," << y;
      EXPECT_EQ(attr_cell(x, y), on_page ? colour_attribute(2) : 0x81) << x << "," << y;
    }
  }
  EXPECT_EQ(current_region.attribute & 0xFF, colour_attribute(7));
}

TEST_F(VerticalPageShow, TextColourIsAPlainColourWhateverTheSettingsHold) {
  struct Case {
    int16_t setting;
    int shown;
  };
  // Bit 3 is no part of a colour: 8-15 are 0-7 again. Beyond, the value is
  // kept to 0-7, short of the blink and reverse bits.
  const Case cases[] = {{0, 0},    {7, 7},    {5, 5},     {8, 0},       {9, 1},    {13, 5},
                        {15, 7},   {16, 7},   {0x16, 7},  {0x27, 7},    {-1, 0},   {-8, 0},
                        {-32768, 0}, {32767, 7}};
  for (const Case& c : cases) {
    color_settings.text_color = c.setting;
    page_show();
    EXPECT_EQ(attr_cell(1, 3), colour_attribute(c.shown)) << c.setting;
    EXPECT_EQ(attr_cell(73, 23), colour_attribute(c.shown)) << c.setting;
    EXPECT_EQ(attr_cell(73, 23) & (pc98::kAttrBlink | pc98::kAttrReverse), 0) << c.setting;
  }
}

// Every lead byte with every byte after it, as the grid can hold them,
// takes the two cells sjis_cells gives: the geta mark where the second
// byte is no trail byte.
TEST_F(VerticalPageShow, EveryTwoByteCharacterTakesItsCells) {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    if (pc98::is_sjis_lead(static_cast<uint8_t>(lead)))
      for (int second = 1; second <= 0xFF; ++second) pairs.emplace_back(lead, second);
  constexpr int kPerRow = 36;  // bytes 0-71
  size_t next = 0;
  while (next < pairs.size()) {
    grid_clear();
    const size_t first = next;
    for (int r = 0; r < PageGrid::kRows && next < pairs.size(); ++r)
      for (int k = 0; k < kPerRow && next < pairs.size(); ++k, ++next) {
        page_grid.row(r)[2 * k] = static_cast<char>(pairs[next].first);
        page_grid.row(r)[2 * k + 1] = static_cast<char>(pairs[next].second);
      }
    page_show();
    for (size_t i = first; i < next; ++i) {
      const int r = static_cast<int>((i - first) / kPerRow);
      const int x = 1 + 2 * static_cast<int>((i - first) % kPerRow);
      const pc98::CellPair cells = pc98::sjis_cells(pairs[i].first, pairs[i].second);
      const std::string what = std::to_string(pairs[i].first) + " " + std::to_string(pairs[i].second);
      ASSERT_EQ(char_cell(x, 3 + r), cells.left) << what;
      ASSERT_EQ(char_cell(x + 1, 3 + r), cells.right) << what;
    }
  }
}

}  // namespace

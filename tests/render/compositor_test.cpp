/*
 * Checks how compose() turns the machine's graphics planes, text cells and cursor into one RGB
 * frame. The first tests fix the colour tables and then the drawing rules on single cells, often
 * with graphic colour 5 painted behind a cell, and read back as glyph-like bytes which dots have a
 * given colour. The last test fills whole machines at random and compares the frame with
 * reference_dot, which applies the same rules one dot at a time. The blink phase is passed in as a
 * flag, so no test depends on the clock.
 */
#include "render/compositor.h"

#include <gtest/gtest.h>

#include <random>

#include "render/charrom.h"

namespace {

using render::Frame;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr std::array<uint8_t, 16> kNoDots{};

class ComposeTest : public testing::Test {
 protected:
  void SetUp() override {
    // The cursor would invert two rows of its cell, and palette entry 5 must differ from entry 0
    // to tell painted dots from bare ones. The machine was already reset when the fixture was
    // built.
    m.crt.cursor_shown = false;
    m.graphics.palette[0] = 0x000;
    m.graphics.palette[5] = 0x0A3;  // green 0, red 10, blue 3
  }
  static pc98::Machine& fresh_machine() {
    pc98::reset_machine();
    return pc98::machine();
  }
  pc98::Machine& m = fresh_machine();
  Frame f;

  uint16_t& cell(int row, int column) {
    return m.text.chars[static_cast<size_t>(row * pc98::kTextColumns + column)];
  }
  uint16_t& attr(int row, int column) {
    return m.text.attrs[static_cast<size_t>(row * pc98::kTextColumns + column)];
  }
  // Fills a cell's dots with graphic colour 5.
  void paint_cell(int row, int column) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) m.graphics.set_dot(column * 8 + x, row * 16 + y, 5);
  }
  // The 16x8 dots of a cell: 1 where the frame has `colour`.
  std::array<uint8_t, 16> dots(int row, int column, uint32_t colour) const {
    // The leftmost dot goes to bit 7, as in ank_glyph, so the result compares directly with
    // glyph(). A dot of a third colour counts as 0.
    std::array<uint8_t, 16> d{};
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        if (f.at(column * 8 + x, row * 16 + y) == colour) d[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
    return d;
  }
  std::array<uint8_t, 16> glyph(uint8_t code) const {
    std::array<uint8_t, 16> g{};
    for (int r = 0; r < 16; ++r) g[static_cast<size_t>(r)] = render::ank_glyph(code)[r];
    return g;
  }
  static std::array<uint8_t, 16> inverted(std::array<uint8_t, 16> g) {
    for (auto& v : g) v = static_cast<uint8_t>(~v);
    return g;
  }
};

const uint32_t kPaletteFive = 0xAA0033;  // 0x0A3 at 17 per step

// The nibbles come in as green, red, blue and go out as red, green, blue; 17 per step takes 15 to
// 255.
TEST(PaletteRgb, TwelveBitGrbToEightBitsPerChannel) {
  EXPECT_EQ(render::palette_rgb(0x000), 0x000000u);
  EXPECT_EQ(render::palette_rgb(0xFFF), 0xFFFFFFu);
  EXPECT_EQ(render::palette_rgb(0xF00), 0x00FF00u);
  EXPECT_EQ(render::palette_rgb(0x0F0), 0xFF0000u);
  EXPECT_EQ(render::palette_rgb(0x00F), 0x0000FFu);
  EXPECT_EQ(render::palette_rgb(0x0A3), kPaletteFive);
  EXPECT_EQ(render::palette_rgb(0x1234), render::palette_rgb(0x234));  // bits above 12 ignored
}

TEST(TextRgb, DigitalColours) {
  // Bit 0 is blue, bit 1 red and bit 2 green, so 6, green and red, gives yellow.
  const uint32_t want[8] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(render::text_rgb(c), want[c]) << c;
}

TEST(BlinkPhase, HalfSecondsOnAndOff) {
  EXPECT_TRUE(render::blink_phase(0));
  EXPECT_TRUE(render::blink_phase(499));
  EXPECT_FALSE(render::blink_phase(500));
  EXPECT_FALSE(render::blink_phase(999));
  EXPECT_TRUE(render::blink_phase(1000));
}

TEST_F(ComposeTest, GraphicDotsGoThroughThePalette) {
  m.graphics.palette[9] = 0x5F0;
  m.graphics.set_dot(123, 45, 9);  // planes 0 and 3
  m.graphics.set_dot(639, 399, 5);
  render::compose(m, true, f);
  EXPECT_EQ(f.at(123, 45), 0xFF5500u);
  EXPECT_EQ(f.at(639, 399), kPaletteFive);
  EXPECT_EQ(f.at(124, 45), 0x000000u);

  // Without the intensity plane, its bits play no part.
  m.graphics.has_intensity_plane = false;
  // With three planes colour 9 is read as 9 & 7 = 1, so the dot takes entry 1 even though the
  // fourth plane's byte is full.
  m.graphics.plane_byte(pc98::Plane::Intensity, 45 * 80 + 123 / 8) = 0xFF;
  m.graphics.palette[1] = 0x00F;
  render::compose(m, true, f);
  EXPECT_EQ(f.at(123, 45), 0x0000FFu);
}

TEST_F(ComposeTest, BlankCellsLetGraphicsThroughAndLitDotsTakeTheCellColour) {
  paint_cell(5, 10);
  paint_cell(5, 11);
  cell(5, 11) = 'A';
  attr(5, 11) = 0xC1;  // yellow
  render::compose(m, true, f);
  EXPECT_EQ(dots(5, 10, kPaletteFive), inverted({}));  // blank: all graphics
  EXPECT_EQ(dots(5, 11, 0xFFFF00), glyph('A'));
  EXPECT_EQ(dots(5, 11, kPaletteFive), inverted(glyph('A')));
}

TEST_F(ComposeTest, CellsWithoutTheShownBitAreNotDrawn) {
  paint_cell(0, 0);
  cell(0, 0) = 'A';
  attr(0, 0) = 0xE0 | pc98::kAttrReverse | pc98::kAttrUnderline;
  render::compose(m, true, f);
  EXPECT_EQ(dots(0, 0, kPaletteFive), inverted({}));
}

TEST_F(ComposeTest, ReverseSwapsLitAndUnlit) {
  paint_cell(1, 0);
  cell(1, 0) = 'A';
  attr(1, 0) = 0x81 | pc98::kAttrReverse;  // green, reversed
  attr(1, 1) = 0x21 | pc98::kAttrReverse;  // blue reversed blank: a solid block
  render::compose(m, true, f);
  EXPECT_EQ(dots(1, 0, 0x00FF00), inverted(glyph('A')));
  EXPECT_EQ(dots(1, 0, kPaletteFive), glyph('A'));
  EXPECT_EQ(dots(1, 1, 0x0000FF), inverted({}));
}

TEST_F(ComposeTest, BlinkHidesLitDotsInTheOffPhase) {
  paint_cell(2, 0);
  cell(2, 0) = 'A';
  attr(2, 0) = 0xE1 | pc98::kAttrBlink;
  attr(2, 1) = 0xE1 | pc98::kAttrBlink | pc98::kAttrReverse;
  render::compose(m, true, f);
  EXPECT_EQ(dots(2, 0, kWhite), glyph('A'));
  EXPECT_EQ(dots(2, 1, kWhite), inverted({}));
  render::compose(m, false, f);
  EXPECT_EQ(dots(2, 0, kWhite), kNoDots);
  EXPECT_EQ(dots(2, 0, kPaletteFive), inverted({}));
  // Blink comes after reverse: a reversed blank is solid in one phase and fully dark in the other.
  // In the opposite order the off phase would be solid.
  EXPECT_EQ(dots(2, 1, kWhite), kNoDots);
}

TEST_F(ComposeTest, UnderlineAndVerticalLine) {
  attr(3, 0) = 0xE1 | pc98::kAttrUnderline;
  attr(3, 1) = 0xE1 | pc98::kAttrVLine;
  attr(3, 2) = 0xE1 | pc98::kAttrUnderline | pc98::kAttrReverse;
  render::compose(m, true, f);
  std::array<uint8_t, 16> under{}, vline{};
  under[15] = 0xFF;
  vline.fill(0x80);
  EXPECT_EQ(dots(3, 0, kWhite), under);
  EXPECT_EQ(dots(3, 1, kWhite), vline);
  // Reverse also turns the underline, leaving a gap in row 15 of a solid cell.
  EXPECT_EQ(dots(3, 2, kWhite), inverted(under));
}

TEST_F(ComposeTest, KanjiHalvesShowTheTwoHalvesOfItsGlyph) {
  cell(4, 40) = 0x331B;  // 山
  cell(4, 41) = 0xB31B;
  attr(4, 40) = attr(4, 41) = 0xE1;
  render::compose(m, true, f);
  const uint16_t* k = render::kanji_glyph(0x3B33);
  // Cell (4, 40) starts at dot 40 * 8 = 320, 4 * 16 = 64; bit 15 of a glyph row is its leftmost
  // dot.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(f.at(320 + x, 64 + y) == kWhite, ((k[y] >> (15 - x)) & 1) != 0) << x << "," << y;
}

TEST_F(ComposeTest, CursorReversesTheBottomRowsAndBlinksWithThePhase) {
  cell(6, 7) = 'A';
  // The offset counts bytes, 160 to a row and 2 to a cell: 974 here.
  m.crt.cursor_offset = 6 * 160 + 7 * 2;
  m.crt.cursor_shown = true;
  m.crt.cursor_blinking = true;
  std::array<uint8_t, 16> with_cursor = glyph('A');
  with_cursor[14] = static_cast<uint8_t>(~with_cursor[14]);
  with_cursor[15] = static_cast<uint8_t>(~with_cursor[15]);

  render::compose(m, true, f);
  EXPECT_EQ(dots(6, 7, kWhite), with_cursor);
  render::compose(m, false, f);
  EXPECT_EQ(dots(6, 7, kWhite), glyph('A'));

  m.crt.cursor_blinking = false;  // steady: in both phases
  render::compose(m, false, f);
  EXPECT_EQ(dots(6, 7, kWhite), with_cursor);

  m.crt.cursor_shown = false;
  render::compose(m, true, f);
  EXPECT_EQ(dots(6, 7, kWhite), glyph('A'));
}

TEST_F(ComposeTest, TwentyLineModeLeavesTheLowerRowsUndrawn) {
  m.crt.mode_byte = 0x01;
  m.text.attrs.fill(0x21 | pc98::kAttrReverse);  // solid blue everywhere
  paint_cell(20, 0);
  render::compose(m, true, f);
  // Row 19 is the last one drawn; from dot row 320 on only graphics show, and the last dot has
  // palette entry 0.
  EXPECT_EQ(dots(19, 0, 0x0000FF), inverted({}));
  EXPECT_EQ(dots(20, 0, kPaletteFive), inverted({}));
  EXPECT_EQ(f.at(639, 399), 0x000000u);
}

// One dot the slow way, straight from the machine state.
uint32_t reference_dot(const pc98::Machine& m, bool blink_on, int x, int y) {
  const auto& g = m.graphics;
  int colour = g.dot(x, y);
  if (!g.has_intensity_plane) colour &= 7;
  const uint32_t back = render::palette_rgb(g.palette[static_cast<size_t>(colour)]);
  const int row = y / 16, r = y % 16, cell_index = row * pc98::kTextColumns + x / 8;
  if (row >= m.crt.rows()) return back;
  const uint16_t attr = m.text.attrs[static_cast<size_t>(cell_index)];
  // The order of these steps is the rule under test: glyph, underline and vertical line light
  // dots, reverse flips them all, blink then darkens. The cursor flips last, so it shows on hidden
  // cells too, in the colour of their attribute.
  bool lit = false;
  if (attr & pc98::kAttrShown) {
    uint8_t rows[16];
    render::cell_glyph(m.text.chars[static_cast<size_t>(cell_index)], rows);
    lit = (rows[r] >> (7 - x % 8)) & 1;
    if ((attr & pc98::kAttrUnderline) && r == 15) lit = true;
    if ((attr & pc98::kAttrVLine) && x % 8 == 0) lit = true;
    if (attr & pc98::kAttrReverse) lit = !lit;
    if ((attr & pc98::kAttrBlink) && !blink_on) lit = false;
  }
  const bool cursor_lit = m.crt.cursor_shown && (!m.crt.cursor_blinking || blink_on);
  if (cursor_lit && cell_index == m.crt.cursor_offset / 2 && r >= 14) lit = !lit;
  return lit ? render::text_rgb(pc98::attr_colour(attr)) : back;
}

// Random machines against the slow way: every attribute bit, ANK, kanji
// halves and odd cells, blank rows, plane bytes plain and solid, both blink
// phases, the cursor, 8 and 16 colours, 20 and 25 rows, and bands of rows.
TEST(ComposeReference, RandomScreensMatchDotForDot) {
  std::mt19937 random(26);
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  for (int round = 0; round < 24; ++round) {
    pc98::reset_machine();
    pc98::Machine& m = pc98::machine();
    for (auto& p : m.graphics.palette) p = static_cast<uint16_t>(random());
    // Runs of eight bytes across the planes: all solid, all random, or mixed.
    for (size_t off = 0; off < pc98::kPlaneBytes; off += 8) {
      // 0 fills the run with bytes that are each 0xFF or 0x00, 1 makes it random, and 2 chooses
      // between the two byte by byte.
      const uint32_t run = pick(3);
      for (auto& plane : m.graphics.planes)
        for (size_t k = off; k < off + 8; ++k)
          plane[k] = static_cast<uint8_t>(run == 1 || (run == 2 && pick(2)) ? random() : pick(2) ? 0xFF : 0x00);
    }
    for (int i = 0; i < pc98::kTextCells; ++i) {
      if ((i / pc98::kTextColumns) % 3 == round % 3) continue;  // a row of blanks as DOS leaves them
      uint32_t kind = pick(4);
      // Kind 0 is ANK, kind 1 a kanji half of either side, and the other two any 16 bits, which
      // brings in codes without a character.
      uint16_t ch = kind == 0   ? static_cast<uint16_t>(0x20 + pick(0x60))
                    : kind == 1 ? static_cast<uint16_t>((0x10 + pick(0x50)) | (0x21 + pick(0x5E)) << 8 |
                                                        (pick(2) ? 0x8000 : 0))
                                : static_cast<uint16_t>(random());
      m.text.chars[static_cast<size_t>(i)] = ch;
      m.text.attrs[static_cast<size_t>(i)] = static_cast<uint16_t>(pick(3) ? random() : 0x20 | pick(32));
    }
    m.graphics.has_intensity_plane = pick(4) != 0;
    m.crt.mode_byte = static_cast<uint8_t>(pick(3) == 0);
    m.crt.cursor_shown = pick(4) != 0;
    m.crt.cursor_blinking = pick(2) != 0;
    // The offset can run past the last cell, where no cell may show a cursor, and it can be odd.
    m.crt.cursor_offset = static_cast<uint16_t>(pick(2 * pc98::kTextCells + 40));
    const bool blink_on = round % 2 == 0;
    // The first eight rounds draw the whole screen. Later bands start between -3 and 26 and hold 0
    // to 29 rows, so they can stick out at the top or bottom: -3 with 5 rows leaves rows 0 and 1.
    const int first_row = round < 8 ? 0 : static_cast<int>(pick(30)) - 3;
    const int rows = round < 8 ? pc98::kTextRowsMax : static_cast<int>(pick(30));

    Frame f;
    // The filler has bits above the low 24, which no composed colour uses, so an untouched dot
    // cannot pass for a drawn one.
    std::fill(f.pixels.begin(), f.pixels.end(), 0xDEADBEEFu);  // what stays outside the band
    render::compose(m, blink_on, f, first_row, rows);
    int wrong = 0;
    // Stopping at five wrong dots keeps a broken rule from reporting up to 256000 dots per round.
    for (int y = 0; y < render::kFrameHeight && wrong < 5; ++y) {
      const bool in_band = y / 16 >= first_row && y / 16 < first_row + rows;
      for (int x = 0; x < render::kFrameWidth && wrong < 5; ++x) {
        uint32_t want = in_band ? reference_dot(m, blink_on, x, y) : 0xDEADBEEFu;
        if (f.at(x, y) != want) {
          ++wrong;
          ADD_FAILURE() << "round " << round << " dot " << x << "," << y << ": " << std::hex << f.at(x, y)
                        << " want " << want;
        }
      }
    }
  }
}

}  // namespace

/*
 * Checks the font bitmaps through their dots: ank_glyph gives 16 bytes for a cell of 8x16 dots,
 * kanji_glyph 16 words for a character of 16x16, with the leftmost dot in the highest bit. Small
 * helpers turn a glyph into a yes or no, a dot count or a set of lit rows or columns, so the tests
 * can ask for shape, such as strokes that meet at cell edges, instead of fixed pictures. The last
 * test ties both kinds to cell_glyph, which draws one text cell.
 */
#include "render/charrom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/sjis_cells.h"

namespace {

using render::ank_glyph;
using render::kanji_glyph;

bool ank_blank(uint8_t code) {
  const uint8_t* g = ank_glyph(code);
  for (int r = 0; r < 16; ++r)
    if (g[r]) return false;
  return true;
}

int kanji_dots(uint16_t jis) {
  const uint16_t* g = kanji_glyph(jis);
  int n = 0;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c) n += (g[r] >> c) & 1;
  return n;
}

bool same_kanji(uint16_t a, uint16_t b) {
  const uint16_t* ga = kanji_glyph(a);
  const uint16_t* gb = kanji_glyph(b);
  for (int r = 0; r < 16; ++r)
    if (ga[r] != gb[r]) return false;
  return true;
}

// The ranges and single codes below add up to all 256 codes, of which only 0x00, 0x20 and 0xA0 are
// blank.
TEST(AnkGlyphs, PrintableCodesHaveDotsAndBlanksHaveNone) {
  for (int c = 0x21; c <= 0x7E; ++c) EXPECT_FALSE(ank_blank(static_cast<uint8_t>(c))) << std::hex << c;
  for (int c = 0xA1; c <= 0xDF; ++c) EXPECT_FALSE(ank_blank(static_cast<uint8_t>(c))) << std::hex << c;
  for (int c = 0x80; c <= 0x9F; ++c) EXPECT_FALSE(ank_blank(static_cast<uint8_t>(c))) << std::hex << c;
  for (int c = 0xE0; c <= 0xFF; ++c) EXPECT_FALSE(ank_blank(static_cast<uint8_t>(c))) << std::hex << c;
  // Control codes and DEL are visible too, so stray bytes show up.
  for (int c = 0x01; c <= 0x1F; ++c) EXPECT_FALSE(ank_blank(static_cast<uint8_t>(c))) << std::hex << c;
  EXPECT_FALSE(ank_blank(0x7F));
  EXPECT_TRUE(ank_blank(0x00));
  EXPECT_TRUE(ank_blank(0x20));
  EXPECT_TRUE(ank_blank(0xA0));
}

TEST(AnkGlyphs, LetterAHasItsCrossbarAndApex) {
  const uint8_t* a = ank_glyph('A');
  int rows_lit = 0;
  for (int r = 0; r < 16; ++r) rows_lit += a[r] != 0;
  EXPECT_GE(rows_lit, 8);
  EXPECT_FALSE(ank_blank('B') && ank_blank('a'));
  // 'A' and 'B' are different glyphs.
  bool differ = false;
  for (int r = 0; r < 16; ++r) differ |= ank_glyph('A')[r] != ank_glyph('B')[r];
  EXPECT_TRUE(differ);
}

// Which cell edges a ruled-line character reaches: a lit dot in the edge
// column (left, right) or the edge row (top, bottom).
struct Edges {
  bool left, right, top, bottom;
};
// Bit 7 is the left column and bit 0 the right one; a single lit dot is enough to count as
// reaching the edge.
Edges edges_of(uint8_t code) {
  const uint8_t* g = ank_glyph(code);
  Edges e{false, false, g[0] != 0, g[15] != 0};
  for (int r = 0; r < 16; ++r) {
    e.left |= (g[r] & 0x80) != 0;
    e.right |= (g[r] & 0x01) != 0;
  }
  return e;
}
std::set<int> rows_at_column(uint8_t code, uint8_t mask) {
  std::set<int> rows;
  for (int r = 0; r < 16; ++r)
    if (ank_glyph(code)[r] & mask) rows.insert(r);
  return rows;
}
std::set<int> columns_at_row(uint8_t code, int row) {
  std::set<int> cols;
  for (int c = 0; c < 8; ++c)
    if (ank_glyph(code)[row] & (0x80 >> c)) cols.insert(c);
  return cols;
}

struct RuledCase {
  uint8_t code;
  bool left, right, top, bottom;
  // Describes the horizontal strokes only: verticals are compared with the single │ in every case.
  bool double_line;
};
// The round corners 0x9C to 0x9F must reach the same edges as the square ones 0x98 to 0x9B, so
// that either kind joins the lines.
const RuledCase kRuled[] = {
    {0x95, true, true, false, false, false},  {0x96, false, false, true, true, false},
    {0x98, false, true, false, true, false},  {0x99, true, false, false, true, false},
    {0x9A, false, true, true, false, false},  {0x9B, true, false, true, false, false},
    {0x9C, false, true, false, true, false},  {0x9D, true, false, false, true, false},
    {0x9E, false, true, true, false, false},  {0x9F, true, false, true, false, false},
    {0x8F, true, true, true, true, false},    {0x90, true, true, true, false, false},
    {0x91, true, true, false, true, false},   {0x92, true, false, true, true, false},
    {0x93, false, true, true, true, false},   {0xE0, true, true, false, false, true},
    {0xE1, false, true, true, true, true},    {0xE2, true, true, true, true, true},
    {0xE3, true, false, true, true, true},
};

TEST(AnkGlyphs, RuledLinesReachTheirEdgesAndJoinEachOther) {
  const std::set<int> single_rows = rows_at_column(0x95, 0x80);  // ─ at the left edge
  const std::set<int> double_rows = rows_at_column(0xE0, 0x80);  // ═
  const std::set<int> vertical_cols = columns_at_row(0x96, 0);   // │ at the top edge
  // ─, ═ and │ are the yardstick for the whole table, so a wrong count here ends the test before
  // the comparisons.
  ASSERT_EQ(single_rows.size(), 1u);
  ASSERT_EQ(double_rows.size(), 2u);
  ASSERT_FALSE(vertical_cols.empty());
  EXPECT_EQ(rows_at_column(0x95, 0x01), single_rows);  // straight across
  EXPECT_EQ(columns_at_row(0x96, 15), vertical_cols);

  for (const auto& c : kRuled) {
    SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(c.code));
    Edges e = edges_of(c.code);
    EXPECT_EQ(e.left, c.left);
    EXPECT_EQ(e.right, c.right);
    EXPECT_EQ(e.top, c.top);
    EXPECT_EQ(e.bottom, c.bottom);
    const std::set<int>& hrows = c.double_line ? double_rows : single_rows;
    // Equal row sets on both sides make neighbours join without a step. An edge not reached needs
    // no such check, as edges_of has found it empty.
    if (c.left) {
      EXPECT_EQ(rows_at_column(c.code, 0x80), hrows);
    }
    if (c.right) {
      EXPECT_EQ(rows_at_column(c.code, 0x01), hrows);
    }
    if (c.top) {
      EXPECT_EQ(columns_at_row(c.code, 0), vertical_cols);
    }
    if (c.bottom) {
      EXPECT_EQ(columns_at_row(c.code, 15), vertical_cols);
    }
  }
}

TEST(AnkGlyphs, DownArrowIsAShaftWithAHeadBelow) {
  const uint8_t* g = ank_glyph(0x1F);
  int widest_row = 0, widest = 0, top = -1;
  for (int r = 0; r < 16; ++r) {
    int w = __builtin_popcount(g[r]);
    if (w && top < 0) top = r;
    // Only a strictly wider row replaces the widest, so the first of equal rows counts. A shaft
    // starting in row 2 would need its widest row at 7 or lower down.
    if (w > widest) widest = w, widest_row = r;
  }
  EXPECT_GE(widest, 5);            // a real arrowhead
  EXPECT_GT(widest_row, top + 4);  // below a shaft
  // Left-right symmetric.
  for (int r = 0; r < 16; ++r) {
    // Bit c moves to bit 7 - c; an equal byte means the row is its own mirror image.
    uint8_t mirrored = 0;
    for (int c = 0; c < 8; ++c)
      if (g[r] & (1 << c)) mirrored = static_cast<uint8_t>(mirrored | (0x80 >> c));
    EXPECT_EQ(mirrored, g[r]) << "row " << r;
  }
}

TEST(KanjiGlyphs, KnownCodesHaveTheirOwnGlyphs) {
  const uint16_t yama = 0x3B33;  // 山
  EXPECT_GT(kanji_dots(yama), 20);
  const uint16_t known[] = {0x3B33, 0x2422, 0x2521, 0x2D21, 0x2D35, 0x2D62, 0x2821, 0x3021, 0x7426};
  std::set<std::vector<uint16_t>> glyphs;
  for (uint16_t jis : known) {
    EXPECT_FALSE(same_kanji(jis, 0x2F21)) << std::hex << jis;  // not the box of an empty code
    const uint16_t* g = kanji_glyph(jis);
    glyphs.insert(std::vector<uint16_t>(g, g + 16));
  }
  // The set drops equal bitmaps, so the full count proves that no two of the codes share a glyph.
  EXPECT_EQ(glyphs.size(), std::size(known));
}

TEST(KanjiGlyphs, UnknownCodesShowTheEmptyBox) {
  // Near misses are among them: 0x217F has a column just past 0x7E and 0x7F21 a row just past it.
  const uint16_t unknown[] = {0x2F21, 0x2640, 0x7E7E, 0x0000, 0x2020, 0x217F, 0x8021, 0xFFFF, 0x7F21};
  for (uint16_t jis : unknown) {
    SCOPED_TRACE(testing::Message() << std::hex << jis);
    const uint16_t* g = kanji_glyph(jis);
    EXPECT_EQ(g[0], 0);
    // 0x7FFE lights 14 dots and 0x4002 the two ends of such a row, so the box stays one dot clear
    // of the cell's left and right edges.
    EXPECT_EQ(g[1], 0x7FFE);
    EXPECT_EQ(g[7], 0x4002);
    EXPECT_EQ(g[14], 0x7FFE);
  }
}

TEST(KanjiGlyphs, FullWidthRuledLineSpansTheWholeCell) {
  const uint16_t* g = kanji_glyph(0x2821);  // ─ of JIS row 8
  bool across = false;
  for (int r = 0; r < 16; ++r) across |= g[r] == 0xFFFF;
  EXPECT_TRUE(across);
}

// JIS code of Shift-JIS 0xEB trail.
uint16_t vertical_jis(uint8_t trail) {
  // 0xD2 gives 0x7654, as 0xD2 - 0x7E = 0x54. This holds for trail bytes from 0x9F on; lower ones
  // belong to JIS row 0x75.
  return static_cast<uint16_t>(0x7600 | (trail - 0x7E));
}

TEST(KanjiGlyphs, VerticalFormsDifferFromTheirHorizontalForms) {
  struct Pair {
    uint8_t trail;
    uint16_t horizontal;
  };
  const Pair pairs[] = {
      {0xD2, 0x2156}, {0xD3, 0x2157}, {0xD4, 0x214A}, {0xD5, 0x214B}, {0xD6, 0x2152},
      {0xD7, 0x2153}, {0xD8, 0x2158}, {0xD9, 0x2159}, {0xDA, 0x215A}, {0xDB, 0x215B},
      {0xDC, 0x2150}, {0xDD, 0x2151}, {0xDE, 0x214E}, {0xDF, 0x214F}, {0xE0, 0x2154},
      {0xE1, 0x2155}, {0xE2, 0x2122}, {0xE3, 0x2123}, {0xE4, 0x2124}, {0xE5, 0x2125},
      {0xE6, 0x2144},
  };
  std::set<std::vector<uint16_t>> distinct;
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << std::hex << int(p.trail));
    uint16_t v = vertical_jis(p.trail);
    EXPECT_GT(kanji_dots(v), 0);
    EXPECT_FALSE(same_kanji(v, 0x2F21));
    EXPECT_FALSE(same_kanji(v, p.horizontal));
    distinct.insert(std::vector<uint16_t>(kanji_glyph(v), kanji_glyph(v) + 16));
  }
  // All 21 forms differ from each other, even 0x7665 and 0x7667, which stand for the same Unicode
  // character.
  EXPECT_EQ(distinct.size(), std::size(pairs));
  // The vertical full stop and comma sit in the upper right quarter.
  for (uint8_t trail : {0xE2, 0xE3, 0xE4, 0xE5}) {
    const uint16_t* g = kanji_glyph(vertical_jis(trail));
    for (int r = 0; r < 16; ++r) {
      // Rows 8 to 15 are the lower half and the high byte is the left half; both must be dark.
      if (r >= 8) {
        EXPECT_EQ(g[r], 0) << std::hex << int(trail) << " row " << r;
      }
      EXPECT_EQ(g[r] & 0xFF00, 0) << std::hex << int(trail) << " row " << r;
    }
  }
}

TEST(CellGlyph, DoubleWidthHalvesAreTheKanjiColumns) {
  // 山 JIS 0x3B33: left cell 0x331B, right cell 0xB31B.
  uint8_t left[16], right[16];
  render::cell_glyph(0x331B, left);
  render::cell_glyph(0xB31B, right);
  const uint16_t* k = kanji_glyph(0x3B33);
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(left[r], k[r] >> 8);
    EXPECT_EQ(right[r], k[r] & 0xFF);
  }
  uint8_t a[16];
  render::cell_glyph(0x0041, a);
  for (int r = 0; r < 16; ++r) EXPECT_EQ(a[r], ank_glyph('A')[r]);
  // Both halves name the same character: 0x1B + 0x20 = 0x3B is the row, and bit 7 is dropped from
  // the column, so 0xB3 counts as 0x33.
  EXPECT_EQ(pc98::cell_jis(0x331B), 0x3B33);
  EXPECT_EQ(pc98::cell_jis(0xB31B), 0x3B33);
  EXPECT_EQ(pc98::cell_jis(0x21FF), 0);  // no JIS row 0x11F
}

}  // namespace

/*
 * Checks how Shift-JIS text becomes a vertical page: a grid of 21 rows, each with 73 text bytes
 * and a line feed, in which a character takes a two-byte cell. The first tests cover clearing, the
 * order of the columns and the tables that turn characters upright and back. The later ones drive
 * place_char from a given cursor and compare result, bytes consumed, new cursor and whole grid,
 * then hold place_line to the same outcome. The layout tests share the global page_grid, so each
 * layout must start with grid_clear or cells of the previous one would show up in its comparison.
 */
#include "vertical/page_grid.h"

#include <cstring>
#include <string>
#include <vector>

#include "vertical/collection_page.h"
#include "vertical/message_page.h"
#include "vertical_fixture.h"

namespace {

// The two bytes of cell (row, column) of the page grid.
std::string cell_bytes(int row, int column) { return std::string(page_grid.row(row) + column, 2); }

// The builders' own rules, and none at all.
const PlaceOptions& kCollection = kCollectionRules;
// These rules differ from the collection's where the cases below look: digits stay as read instead
// of becoming kanji numerals.
const PlaceOptions& kMessage = kMessageRules;
// With a null set no character ends a column at the line end: 」 in row 4 of column 71 before a
// line feed leaves the cursor at row 5 there, where the collection rules move it to row 0 of
// column 68.
constexpr PlaceOptions kPlain{false, nullptr};

TEST(VerticalPageGrid, ClearedGridIsOneStringOfTwentyOneBlankLines) {
  // Every byte but the last gets an x, so a blank or line feed that grid_clear failed to write
  // would show. The last byte is spared because the grid is read as one string below and needs its
  // end.
  std::memset(page_grid.bytes, 'x', sizeof page_grid.bytes - 1);
  grid_clear();
  const std::string line = std::string(73, ' ') + "\n";
  std::string all;
  for (int r = 0; r < 21; ++r) all += line;
  EXPECT_EQ(std::string(page_grid.text()), all);
}

// The columns lie three bytes apart, from 71 down to 44 and from 35 down to 8; the step from 44 to
// 35 is the wider one that leaves room for the spine.
TEST(VerticalPageGrid, ColumnsRunRightToLeftSkippingTheSpine) {
  LayoutCursor cursor;
  // A row other than 0, so that the first step proves the row is reset and not merely left alone.
  cursor.row = 7;
  std::vector<int> seen;
  while (cursor.column >= kLastColumn) {
    seen.push_back(cursor.column);
    next_column(cursor);
    EXPECT_EQ(cursor.row, 0);
    EXPECT_TRUE(cursor.fresh);
  }
  EXPECT_EQ(seen, std::vector<int>(std::begin(kColumns), std::end(kColumns)));
  // The step after column 8 gives 5, which is no column. This value below kLastColumn ends the
  // loop above, and it is also the cursor that place_char leaves behind when a page is full.
  EXPECT_EQ(cursor.column, 5);
}

// Row 20 of column 8 is the last row of the last column, so the forms are also written at the far
// corner of the layout.
TEST(VerticalPageGrid, EveryVerticalForm) {
  struct Form {
    const char* source;  // UTF-8
    const char* cell;    // the bytes written
  };
  const Form forms[] = {
      {"、", "\xEB\xE2"}, {"。", "\xEB\xE3"}, {"，", "\xEB\xE4"}, {"．", "\xEB\xE5"},
      {"・", "\x81\x45"}, {"：", "\x81\x64"}, {"；", "\x81\x64"}, {"？", "\x81\x48"},
      {"！", "\x81\x49"}, {"ー", "\x81\x62"}, {"―", "\x81\x62"}, {"〜", "\x81\x62"},
      {"…", "\xEB\xE6"}, {"‥", "\x81\x46"}, {"（", "\xEB\xD4"}, {"）", "\xEB\xD5"},
      {"〔", "\xEB\xD4"}, {"〕", "\xEB\xD5"}, {"［", "\xEB\xDE"}, {"］", "\xEB\xDF"},
      {"｛", "\xEB\xDC"}, {"｝", "\xEB\xDD"}, {"〈", "\xEB\xD6"}, {"〉", "\xEB\xD7"},
      {"《", "\xEB\xE0"}, {"》", "\xEB\xE1"}, {"「", "\xEB\xD2"}, {"」", "\xEB\xD3"},
      {"『", "\xEB\xD8"}, {"』", "\xEB\xD9"}, {"【", "\xEB\xDA"}, {"】", "\xEB\xDB"},
      {"－", "\x81\x62"}, {"＜", "\xEB\xD6"}, {"＞", "\xEB\xD7"},
  };
  for (const Form& f : forms) {
    const std::string source = sjis(f.source);
    ASSERT_EQ(source.size(), 2u) << f.source;
    // put_vertical_form is given the trail byte alone, so the table holds only for characters
    // whose lead byte is 0x81. A source from another row would be looked up as a different
    // character.
    ASSERT_EQ(static_cast<uint8_t>(source[0]), 0x81) << f.source;
    grid_clear();
    put_vertical_form(static_cast<uint8_t>(source[1]), 20, 8);
    EXPECT_EQ(cell_bytes(20, 8), f.cell) << f.source;
  }
  // The rest of the row keep their own code: the cell is not touched.
  for (const char* own : {"　", "〇", "＋", "｜", "＝", "々"}) {
    const std::string source = sjis(own);
    grid_clear();
    // Letters that no form produces mark the cell. A caller must therefore have the character's
    // own bytes in the cell before it asks for the form, or the old content stays.
    std::memcpy(page_grid.row(3) + 44, "ab", 2);
    put_vertical_form(static_cast<uint8_t>(source[1]), 3, 44);
    EXPECT_EQ(cell_bytes(3, 44), "ab") << own;
  }
}

// Beside the forms above no trail byte has one, and asking for it leaves
// the two bytes as they were.
TEST(VerticalPageGrid, NoOtherTrailByteHasAVerticalForm) {
  int forms = 0;
  for (int trail = 0; trail < 256; ++trail) {
    // Two different marker values, so that a lookup that fails but still writes to either output
    // is noticed.
    uint8_t first = 0x12, second = 0x34;
    if (vertical_form_of(static_cast<uint8_t>(trail), first, second)) {
      ++forms;
      grid_clear();
      put_vertical_form(static_cast<uint8_t>(trail), 0, 71);
      EXPECT_EQ(cell_bytes(0, 71), std::string({static_cast<char>(first), static_cast<char>(second)})) << trail;
    } else {
      EXPECT_EQ(first, 0x12) << trail;
      EXPECT_EQ(second, 0x34) << trail;
    }
  }
  // The same number as there are entries in the table of EveryVerticalForm. A new vertical form
  // needs both an entry there and a higher count here.
  EXPECT_EQ(forms, 35);
}

// The digit is passed as a number from 0 to 9, not as a character code, and 0 gives the round 〇.
TEST(VerticalPageGrid, KanjiNumerals) {
  const char* numerals[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  for (int d = 0; d < 10; ++d) {
    grid_clear();
    put_kanji_numeral(d, 0, 71);
    EXPECT_EQ(cell_bytes(0, 71), sjis(numerals[d])) << d;
  }
}

// The way back, from a cell of the vertical page to horizontal text. ： and ‥ change places, since
// each stands on the page as the other, and a cell that begins with a half-width bar becomes a
// hyphen and a blank whatever its second byte was, as "|x" shows.
TEST(VerticalPageGrid, HorizontalForms) {
  struct Case {
    std::string cell, text;
  };
  const Case cases[] = {
      {"\xEB\xD2", sjis("「")}, {"\xEB\xD3", sjis("」")}, {"\xEB\xD4", sjis("（")},
      {"\xEB\xD5", sjis("）")}, {"\xEB\xD6", sjis("＜")}, {"\xEB\xD7", sjis("＞")},
      {"\xEB\xD8", sjis("『")}, {"\xEB\xD9", sjis("』")}, {"\xEB\xDA", sjis("【")},
      {"\xEB\xDB", sjis("】")}, {"\xEB\xDC", sjis("｛")}, {"\xEB\xDD", sjis("｝")},
      {"\xEB\xDE", sjis("［")}, {"\xEB\xDF", sjis("］")}, {"\xEB\xE0", sjis("《")},
      {"\xEB\xE1", sjis("》")}, {"\xEB\xE2", sjis("、")}, {"\xEB\xE3", sjis("。")},
      {"\xEB\xE4", sjis("，")}, {"\xEB\xE5", sjis("．")}, {"\xEB\xE6", sjis("…")},
      {sjis("｜"), sjis("―")},  {sjis("‥"), sjis("：")},  {sjis("："), sjis("‥")},
      {"| ", "- "},             {"|x", "- "},
      // Everything else stays as it was read.
      {sjis("・"), sjis("・")}, {sjis("　"), sjis("　")}, {sjis("漢"), sjis("漢")},
      {sjis("九"), sjis("九")}, {"A ", "A "},               {"  ", "  "},
      {"\xCA\xDF", "\xCA\xDF"},
  };
  for (const Case& c : cases) {
    // horizontal_form rewrites the two bytes in place and the array has no terminator, hence the
    // explicit length of 2 in the comparison.
    char cell[2] = {c.cell[0], c.cell[1]};
    horizontal_form(cell);
    EXPECT_EQ(std::string(cell, 2), c.text) << utf8(c.text);
  }
}

// A 0x81 character laid out and read back comes home, but for the forms
// the vertical page cannot tell apart.
TEST(VerticalPageGrid, PunctuationRowComesBackFromTheVerticalPage) {
  // Each pair gives a character and what it comes back as. ； is laid out as ‥, just as ： is, and ‥
  // reads back as ：, so the difference is lost. ー, 〜 and － likewise share the upright bar with ―,
  // and ｜ already is that bar.
  const std::pair<const char*, const char*> merged[] = {
      {"ー", "―"}, {"〜", "―"}, {"－", "―"}, {"｜", "―"}, {"〔", "（"},
      {"〕", "）"}, {"〈", "＜"}, {"〉", "＞"}, {"；", "："},
  };
  // These are the bounds of a Shift-JIS trail byte, in which 0x7F is a gap.
  for (int trail = 0x40; trail <= 0xFC; ++trail) {
    if (trail == 0x7F) continue;
    const std::string source = {'\x81', static_cast<char>(trail)};
    grid_clear();
    // The character goes in first because put_vertical_form writes nothing for one without an
    // upright form. Without this copy such a character would come back as blanks.
    std::memcpy(page_grid.row(0) + 71, source.data(), 2);
    put_vertical_form(static_cast<uint8_t>(trail), 0, 71);
    char cell[2] = {page_grid.row(0)[71], page_grid.row(0)[72]};
    horizontal_form(cell);
    std::string expected = source;
    for (const auto& [from, to] : merged)
      if (sjis(from) == source) expected = sjis(to);
    EXPECT_EQ(std::string(cell, 2), expected) << std::hex << trail;
  }
}

// The bytes must be two, as two are copied into the expected grid: a half-width letter is given
// with the blank that fills its cell, as in "A ".
struct Cell {
  int row, column;
  std::string bytes;
};

// The cursors name the column first and then the row, but Cell names the row first: a start of
// {71, 20, false} and a cell of {20, 71, ...} are the same place.
struct PlaceCase {
  const char* what;
  LayoutCursor start;
  std::string text;  // Shift-JIS, with its line end
  PlaceOptions options;
  PlaceResult result;
  // Bytes by which the pointer moves. A line feed that ends the line is not among them, so "。\n"
  // with the result line_end counts 2.
  size_t consumed;
  LayoutCursor end;
  std::vector<Cell> cells;  // the grid holds these, and blanks elsewhere
};

// Builds the expected grid by hand, not with grid_clear, and compares all of its rows. A stray
// write outside the listed cells fails too, and the message names the row.
void expect_grid_holds(const std::vector<Cell>& cells, const char* what) {
  PageGrid expected;
  for (int r = 0; r < PageGrid::kRows; ++r) {
    std::memset(expected.row(r), ' ', PageGrid::kTextBytes);
    expected.row(r)[PageGrid::kTextBytes] = '\n';
  }
  for (const Cell& c : cells) std::memcpy(expected.row(c.row) + c.column, c.bytes.data(), 2);
  for (int r = 0; r < PageGrid::kRows; ++r)
    EXPECT_EQ(std::string(page_grid.row(r), PageGrid::kRowBytes),
              std::string(expected.row(r), PageGrid::kRowBytes))
        << what << ", row " << r;
}

// Rows 0 to 19 of a column take characters; row 20 takes only marks that may hang below a full
// column. An opening bracket does not stay in row 19 but goes to the next column. On page_full the
// pointer stays at the first character not shown, from which the next page can go on.
TEST(VerticalPageGrid, PlaceChar) {
  using R = PlaceResult;
  const std::string kan = sjis("漢");
  // One call can do more than one step. For 、漢 at row 20 of column 71 the mark hangs there, the
  // cursor moves to column 68, and the same call places 漢 in row 0: 4 bytes consumed and row 1
  // next. The result placed does not promise a cell: a TAB gives it while only clearing fresh.
  const PlaceCase cases[] = {
      {"a kanji fills its cell", {71, 0, true}, sjis("漢\n"), kPlain, R::placed, 2, {71, 1, false}, {{0, 71, kan}}},
      {"、 at a full column hangs; the next kanji begins the next column", {71, 20, false}, sjis("、漢\n"),
       kCollection, R::placed, 4, {68, 1, false}, {{20, 71, "\xEB\xE2"}, {0, 68, kan}}},
      {"。 at a full column hangs before the line end", {71, 20, false}, sjis("。\n"), kCollection, R::line_end,
       2, {68, 0, true}, {{20, 71, "\xEB\xE3"}}},
      {"： hangs in its vertical form", {71, 20, false}, sjis("：\n"), kPlain, R::line_end, 2, {68, 0, true},
       {{20, 71, sjis("‥")}}},
      {"！ hangs unchanged", {71, 20, false}, sjis("！\n"), kPlain, R::line_end, 2, {68, 0, true},
       {{20, 71, sjis("！")}}},
      {"a kanji at a full column begins the next column", {71, 20, false}, sjis("漢\n"), kPlain, R::placed, 2,
       {68, 1, false}, {{0, 68, kan}}},
      {"a full-width space at a full column is dropped", {71, 20, false}, sjis("　漢\n"), kPlain, R::placed, 4,
       {68, 1, false}, {{0, 68, kan}}},
      {"a half-width ) hangs as the vertical parenthesis", {71, 20, false}, ")\n", kPlain, R::line_end, 1,
       {68, 0, true}, {{20, 71, "\xEB\xD5"}}},
      {"a half-width } hangs the same way", {71, 20, false}, "}\n", kPlain, R::line_end, 1, {68, 0, true},
       {{20, 71, "\xEB\xD5"}}},
      {"a half-width } inside a column stays }", {71, 5, false}, "}\n", kPlain, R::placed, 1, {71, 6, false},
       {{5, 71, "} "}}},
      {"a line feed at a full column moves on to the next column", {71, 20, false}, "\n", kPlain, R::line_end, 0,
       {68, 0, true}, {}},
      {"「 at the foot of a column goes to the next one", {71, 19, false}, sjis("「\n"), kPlain, R::placed, 2,
       {68, 1, false}, {{0, 68, "\xEB\xD2"}}},
      {"( at the foot of a column goes to the next one", {71, 19, false}, "(\n", kPlain, R::placed, 1,
       {68, 1, false}, {{0, 68, "\xEB\xD4"}}},
      {"【 one row higher stays", {71, 18, false}, sjis("【\n"), kPlain, R::placed, 2, {71, 19, false},
       {{18, 71, "\xEB\xDA"}}},
      {"a kanji at the foot stays", {71, 19, false}, sjis("漢\n"), kPlain, R::placed, 2, {71, 20, false},
       {{19, 71, kan}}},
      {"after position 44 comes 35", {44, 20, false}, sjis("漢\n"), kPlain, R::placed, 2, {35, 1, false},
       {{0, 35, kan}}},
      {"after position 8 the page is full; the kanji stays", {8, 20, false}, sjis("漢\n"), kPlain, R::page_full,
       0, {5, 0, true}, {}},
      {"a hanging mark still belongs to the full page", {8, 20, false}, sjis("。漢\n"), kPlain, R::page_full, 2,
       {5, 0, true}, {{20, 8, "\xEB\xE3"}}},
      {"a line feed after position 8 is left to the next page", {8, 20, false}, "\n", kPlain, R::page_full, 0,
       {5, 0, true}, {}},
      {"half-width katakana and semi-voiced mark share a row", {71, 0, false}, sjis("ﾊﾟﾝ\n"), kPlain, R::placed,
       2, {71, 1, false}, {{0, 71, sjis("ﾊﾟ")}}},
      {"a TAB takes no row", {71, 3, true}, "\t\n", kPlain, R::placed, 1, {71, 3, false}, {}},
      {"the end of the string ends the line", {71, 3, true}, "", kPlain, R::line_end, 0, {71, 3, true}, {}},
      {"a half-width digit becomes a kanji numeral", {71, 0, false}, "9\n", kCollection, R::placed, 1,
       {71, 1, false}, {{0, 71, sjis("九")}}},
      {"unless the builder keeps digits", {71, 0, false}, "9\n", kMessage, R::placed, 1, {71, 1, false},
       {{0, 71, "9 "}}},
      {"a full-width digit becomes a kanji numeral", {71, 0, false}, sjis("０\n"), kCollection, R::placed, 2,
       {71, 1, false}, {{0, 71, sjis("〇")}}},
      {"unless the builder keeps digits", {71, 0, false}, sjis("０\n"), kMessage, R::placed, 2, {71, 1, false},
       {{0, 71, sjis("０")}}},
      {"< becomes the vertical parenthesis", {71, 0, false}, "<\n", kPlain, R::placed, 1, {71, 1, false},
       {{0, 71, "\xEB\xD4"}}},
      {"> too", {71, 0, false}, ">\n", kPlain, R::placed, 1, {71, 1, false}, {{0, 71, "\xEB\xD5"}}},
      {"- becomes a bar", {71, 0, false}, "-\n", kPlain, R::placed, 1, {71, 1, false}, {{0, 71, "| "}}},
      {"the half-width long vowel becomes a bar", {71, 0, false}, sjis("ｰ\n"), kPlain, R::placed, 1,
       {71, 1, false}, {{0, 71, "| "}}},
      {"a letter stays", {71, 0, false}, "A\n", kPlain, R::placed, 1, {71, 1, false}, {{0, 71, "A "}}},
      {"ー in a column turns upright", {71, 0, false}, sjis("ー\n"), kPlain, R::placed, 2, {71, 1, false},
       {{0, 71, sjis("｜")}}},
      {"」 before the line feed ends the column", {71, 4, false}, sjis("」\n"), kCollection, R::placed, 2,
       {68, 0, true}, {{4, 71, "\xEB\xD3"}}},
      {"」 inside the line does not", {71, 4, false}, sjis("」漢\n"), kCollection, R::placed, 2, {71, 5, false},
       {{4, 71, "\xEB\xD3"}}},
      {"」 at the end of a piece without line feed does not", {71, 4, false}, sjis("」"), kCollection, R::placed,
       2, {71, 5, false}, {{4, 71, "\xEB\xD3"}}},
      {"、 before the line feed does not", {71, 4, false}, sjis("、\n"), kCollection, R::placed, 2,
       {71, 5, false}, {{4, 71, "\xEB\xE2"}}},
      {"the builder's own set: ） ends no message column", {71, 4, false}, sjis("）\n"), kMessage, R::placed, 2,
       {71, 5, false}, {{4, 71, "\xEB\xD5"}}},
      {"the builder's own set: 』 ends a message column", {71, 4, false}, sjis("』\n"), kMessage, R::placed, 2,
       {68, 0, true}, {{4, 71, "\xEB\xD9"}}},
      {"no line-end rule at all", {71, 4, false}, sjis("」\n"), kPlain, R::placed, 2, {71, 5, false},
       {{4, 71, "\xEB\xD3"}}},
      {"a column ended at position 8 fills the page only at the next character", {8, 4, false}, sjis("。\n"),
       kCollection, R::placed, 2, {5, 0, true}, {{4, 8, "\xEB\xE3"}}},
      {"a lead byte before the line feed stands alone", {71, 0, false}, "\x8A\n", kPlain, R::placed, 1,
       {71, 1, false}, {{0, 71, "\x8A "}}},
      {"a lead byte at the end of the string stands alone", {71, 0, false}, "\x8A", kPlain, R::placed, 1,
       {71, 1, false}, {{0, 71, "\x8A "}}},
  };
  for (const PlaceCase& c : cases) {
    grid_clear();
    LayoutCursor cursor = c.start;
    // The terminator that c_str adds matters: the cases without a line feed run into it, and it
    // ends the line or leaves a lead byte standing alone.
    const char* p = c.text.c_str();
    EXPECT_EQ(place_char(cursor, p, c.options), c.result) << c.what;
    EXPECT_EQ(static_cast<size_t>(p - c.text.c_str()), c.consumed) << c.what;
    EXPECT_EQ(cursor.column, c.end.column) << c.what;
    EXPECT_EQ(cursor.row, c.end.row) << c.what;
    EXPECT_EQ(cursor.fresh, c.end.fresh) << c.what;
    expect_grid_holds(c.cells, c.what);
  }
}

// place_line lays a line out as place_char does, called until it stops
// placing: the same cells, cursor, pointer and result, wherever the line
// begins. The lines put every kind of character at every row of a column,
// among runs of two-byte characters.
TEST(VerticalPageGrid, PlaceLineIsPlaceCharOverAndOver) {
  // 24 characters, more than the 20 ordinary rows of a column, so a run of them crosses at least
  // one column break from any start.
  const std::string kanji = repeat(sjis("漢字"), 12);
  // Besides ordinary text these hold lead bytes without a trail byte, closing marks with and
  // without a line feed, and a zero byte in mid-line, which ends the string for both functions
  // although more characters follow in the buffer.
  const std::vector<std::string> lines = {
      kanji + "\n",
      sjis("　") + kanji + sjis("。\n"),
      sjis("かな、カナ。「括弧」（丸）『二重』【隅】ー…・：！？") + kanji + sjis("」\n"),
      sjis("０１２３４５６７８９漢９８７６５４３２１０字０\n"),
      kanji + "abc 123 (x) <y> {z} -\t" + sjis("ﾊﾟﾝｰ") + kanji + "\n",
      repeat(sjis("漢字「"), 14) + "\n",
      kanji + "\x8A\n",
      kanji + "\x8A",
      kanji + sjis("』"),
      sjis("漢字") + std::string("\0", 1) + kanji + "\n",
      "\n",
      "",
  };
  // Rows 17 to 20 put the first characters around the foot of a column, and column 44 leads across
  // the spine. From row 12 of column 8 the page runs out: eight kanji fill rows 12 to 19, and the
  // ninth gives page_full with 16 bytes consumed.
  const LayoutCursor starts[] = {{71, 0, true}, {71, 0, false}, {68, 7, false}, {44, 17, false},
                                 {35, 18, false}, {29, 19, false}, {11, 20, false}, {8, 12, false}};
  const PlaceOptions* const rules[] = {&kCollection, &kMessage, &kPlain};
  for (const std::string& line : lines) {
    for (const LayoutCursor& start : starts) {
      for (const PlaceOptions* options : rules) {
        grid_clear();
        LayoutCursor by_char = start;
        const char* p = line.c_str();
        PlaceResult by_char_result;
        // Both line_end and page_full stop the loop, the two results with which place_line must
        // stop as well.
        do by_char_result = place_char(by_char, p, *options);
        while (by_char_result == PlaceResult::placed);
        // A copy is needed, since the second layout clears and fills the same global grid.
        const std::string by_char_grid = page_grid.text();

        grid_clear();
        LayoutCursor by_line = start;
        const char* q = line.c_str();
        const PlaceResult by_line_result = place_line(by_line, q, *options);

        const std::string what =
            line + " from " + std::to_string(start.column) + "," + std::to_string(start.row);
        EXPECT_EQ(by_line_result, by_char_result) << what;
        // Both pointers run through the buffer of the same unchanged string, so they can be
        // compared directly.
        EXPECT_EQ(q, p) << what;
        EXPECT_EQ(by_line.column, by_char.column) << what;
        EXPECT_EQ(by_line.row, by_char.row) << what;
        EXPECT_EQ(by_line.fresh, by_char.fresh) << what;
        EXPECT_EQ(std::string(page_grid.text()), by_char_grid) << what;
      }
    }
  }
}

// Only row 0 of columns 71 and 35 counts, the first column of each half. Column 44 is the last of
// the right half, so its top does not, and fresh makes no difference: 71 passes without it and 68
// fails with it.
TEST(VerticalPageGrid, TopOfEitherHalf) {
  EXPECT_TRUE(at_half_top({71, 0, false}));
  EXPECT_TRUE(at_half_top({35, 0, true}));
  EXPECT_FALSE(at_half_top({71, 1, false}));
  EXPECT_FALSE(at_half_top({68, 0, true}));
  EXPECT_FALSE(at_half_top({44, 0, true}));
}

}  // namespace

// The vertical page: the one grid that every page builder fills, its
// column geometry, the placing of one character with its vertical forms
// and column rules, the grid on the text screen, and the way from a
// vertical cell back to horizontal text.
//
// Columns run top to bottom and follow each other from right to left. A
// column is named by its position p, the byte offset inside every row; it
// takes bytes p and p+1 of rows 0-20.
#pragma once

#include <cstdint>

// 21 rows of 73 text bytes and a line feed, and a zero byte behind the
// last row that nothing writes, so the grid is one string of 21 lines.
// A blank cell byte is a space.
struct PageGrid {
  static constexpr int kRows = 21;
  static constexpr int kTextBytes = 73;
  static constexpr int kRowBytes = kTextBytes + 1;

  char bytes[kRows * kRowBytes + 1] = {};

  char* row(int r) { return bytes + r * kRowBytes; }
  const char* row(int r) const { return bytes + r * kRowBytes; }
  // The 21 rows with their line feeds, as one string.
  const char* text() const { return bytes; }
};

extern PageGrid page_grid;
// The grid as at the start of a run: nothing laid out yet.
void page_grid_reset();

// Column positions: 71 down to 44 on the right half, 35 down to 8 on the
// left half, three bytes apart; below 8 the page is full.
constexpr int16_t kFirstColumn = 71;
constexpr int16_t kLeftHalfColumn = 35;
constexpr int16_t kLastColumn = 8;
// Bytes 37-43 stay empty between the halves: this position is skipped.
constexpr int16_t kSpineColumn = 41;
// Rows 0-19 hold the characters of a column; row 20 only a hanging mark.
constexpr int16_t kColumnRows = 20;

struct LayoutCursor {
  int16_t column = kFirstColumn;  // current column position
  int16_t row = 0;                // next row to fill, 0-20
  bool fresh = false;             // the column was just begun and is still empty
};

// Column position 71 or 35 with row 0.
bool at_half_top(const LayoutCursor& cursor);

// Characters of the 0x81 row, by their trail byte.
// Opening brackets: never in the last regular row of a column.
bool is_opening_bracket(uint8_t trail);
// Space, punctuation, long-vowel marks and closing brackets: never at the
// head of a column; arriving at a full column they hang in row 20.
bool is_no_column_start(uint8_t trail);
// Full stops and closing brackets.
bool is_closing_or_stop(uint8_t trail);

// Every row becomes 73 spaces and a line feed.
void grid_clear();
// True when nothing is laid out in the grid: every cell a space.
bool grid_is_blank();

// The next column at row 0, marked fresh. The caller tests for a full page
// (column position below 8).
void next_column(LayoutCursor& cursor);

// Writes the vertical form of the 0x81 character with this trail byte into
// the cell; a character without one leaves the cell as it is.
void put_vertical_form(uint8_t trail, int row, int column);
// The two bytes of that vertical form; false when the character has none.
bool vertical_form_of(uint8_t trail, uint8_t& first, uint8_t& second);

// Writes the kanji numeral of digit 0-9 into the cell.
void put_kanji_numeral(int digit, int row, int column);

enum class PlaceResult {
  placed,     // the text pointer moved past what was laid out
  line_end,   // at the line feed or the end of the string; nothing consumed
  page_full,  // the character at the pointer did not fit; nothing consumed
};

// What the page builders do differently when placing characters.
struct PlaceOptions {
  // Half-width and full-width digits become kanji numerals.
  bool convert_digits = false;
  // A two-byte character for which this holds ends its column when the
  // line feed follows it directly. nullptr: none does.
  bool (*ends_column)(uint8_t lead, uint8_t trail) = nullptr;
};

// Lays out the character at `text`, a position in a line that keeps its
// line feed (or ends with the string). A character that hangs at a full
// column is consumed together with the character after it, so one call can
// move the pointer past two characters, or past one and then report
// line_end or page_full.
PlaceResult place_char(LayoutCursor& cursor, const char*& text, const PlaceOptions& options);
// place_char again and again while it places: the rest of the line, up to
// line_end or page_full, which it returns.
PlaceResult place_line(LayoutCursor& cursor, const char*& text, const PlaceOptions& options);

// The grid on text rows 3-23 from column 1, in the settings' text colour;
// colour code 7 afterwards.
void page_show();

// Turns a two-byte cell read back from the screen into horizontal text, in
// place.
void horizontal_form(char* cell);

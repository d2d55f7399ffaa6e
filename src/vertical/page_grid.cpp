#include "vertical/page_grid.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/colour_codes.h"
#include "console/text_screen.h"
#include "platform/sjis_cells.h"
#include "vertical/color_settings.h"

PageGrid page_grid;

void page_grid_reset() { page_grid = PageGrid{}; }

namespace {

constexpr uint8_t kPunctuationLead = 0x81;
constexpr uint8_t kVerticalLead = 0xEB;
constexpr uint8_t kFullWidthDigitLead = 0x82;
constexpr uint8_t kFullWidthZero = 0x4F;  // trail bytes 0x4F-0x58: ０-９
constexpr uint8_t kHalfWidthLongVowel = 0xB0;
constexpr uint8_t kVoicedMark = 0xDE;
constexpr uint8_t kSemiVoicedMark = 0xDF;

// The character generator's vertical forms of the 0x81 row: trail byte,
// then the two bytes the cell gets.
struct VerticalForm {
  uint8_t trail;
  uint8_t first;
  uint8_t second;
};

constexpr VerticalForm kVerticalForms[] = {
    {0x41, 0xEB, 0xE2}, {0x42, 0xEB, 0xE3}, {0x43, 0xEB, 0xE4}, {0x44, 0xEB, 0xE5},
    {0x45, 0x81, 0x45}, {0x46, 0x81, 0x64}, {0x47, 0x81, 0x64}, {0x48, 0x81, 0x48},
    {0x49, 0x81, 0x49}, {0x5B, 0x81, 0x62}, {0x5C, 0x81, 0x62}, {0x60, 0x81, 0x62},
    {0x63, 0xEB, 0xE6}, {0x64, 0x81, 0x46}, {0x69, 0xEB, 0xD4}, {0x6A, 0xEB, 0xD5},
    {0x6B, 0xEB, 0xD4}, {0x6C, 0xEB, 0xD5}, {0x6D, 0xEB, 0xDE}, {0x6E, 0xEB, 0xDF},
    {0x6F, 0xEB, 0xDC}, {0x70, 0xEB, 0xDD}, {0x71, 0xEB, 0xD6}, {0x72, 0xEB, 0xD7},
    {0x73, 0xEB, 0xE0}, {0x74, 0xEB, 0xE1}, {0x75, 0xEB, 0xD2}, {0x76, 0xEB, 0xD3},
    {0x77, 0xEB, 0xD8}, {0x78, 0xEB, 0xD9}, {0x79, 0xEB, 0xDA}, {0x7A, 0xEB, 0xDB},
    {0x7C, 0x81, 0x62}, {0x83, 0xEB, 0xD6}, {0x84, 0xEB, 0xD7},
};

// The same forms by trail byte, for the lookup every 0x81 character makes;
// a first byte of 0 is no form (every form begins with 0x81 or 0xEB).
constexpr std::array<VerticalForm, 256> kFormByTrail = [] {
  std::array<VerticalForm, 256> table{};
  for (const VerticalForm& form : kVerticalForms) table[form.trail] = form;
  return table;
}();
// Each trail byte once, or the table would keep the last of its forms.
static_assert([] {
  int forms = 0;
  for (const VerticalForm& form : kFormByTrail) forms += form.first != 0;
  return forms == static_cast<int>(std::size(kVerticalForms));
}());
// What a cell that holds the 0x81 character shows: its vertical form, or
// the character itself. Written whatever it is, as a branch on it would be
// guessed wrong all along a line of spaces and punctuation.
constexpr std::array<std::array<uint8_t, 2>, 256> kShownByTrail = [] {
  std::array<std::array<uint8_t, 2>, 256> table{};
  for (size_t t = 0; t < table.size(); ++t) {
    const VerticalForm& form = kFormByTrail[t];
    table[t] = form.first != 0 ? std::array<uint8_t, 2>{form.first, form.second}
                               : std::array<uint8_t, 2>{kPunctuationLead, static_cast<uint8_t>(t)};
  }
  return table;
}();

// The way back from the vertical forms: trail byte after 0xEB, trail byte
// after 0x81.
constexpr std::array<std::array<uint8_t, 2>, 21> kHorizontalForms = {{
    {0xD2, 0x75}, {0xD3, 0x76}, {0xD4, 0x69}, {0xD5, 0x6A}, {0xD6, 0x83}, {0xD7, 0x84},
    {0xD8, 0x77}, {0xD9, 0x78}, {0xDA, 0x79}, {0xDB, 0x7A}, {0xDC, 0x6F}, {0xDD, 0x70},
    {0xDE, 0x6D}, {0xDF, 0x6E}, {0xE0, 0x73}, {0xE1, 0x74}, {0xE2, 0x41}, {0xE3, 0x42},
    {0xE4, 0x43}, {0xE5, 0x44}, {0xE6, 0x63},
}};

// 〇一二三四五六七八九
constexpr std::array<std::array<uint8_t, 2>, 10> kKanjiNumerals = {{
    {0x81, 0x5A}, {0x88, 0xEA}, {0x93, 0xF1}, {0x8E, 0x4F}, {0x8E, 0x6C},
    {0x8C, 0xDC}, {0x98, 0x5A}, {0x8E, 0xB5}, {0x94, 0xAA}, {0x8B, 0xE3},
}};

char* cell_at(int row, int column) { return page_grid.row(row) + column; }

void put_cell(int row, int column, uint8_t first, uint8_t second) {
  char* cell = cell_at(row, column);
  cell[0] = static_cast<char>(first);
  cell[1] = static_cast<char>(second);
}

bool is_closing_bracket(uint8_t trail) {
  switch (trail) {
    case 0x6A: case 0x6C: case 0x6E: case 0x70: case 0x72:
    case 0x74: case 0x76: case 0x78: case 0x7A: case 0x84:
      return true;
    default:
      return false;
  }
}

// An opening bracket, half-width or of the 0x81 row, at `text`.
bool opens_bracket(const char* text) {
  auto b = static_cast<uint8_t>(text[0]);
  if (b == '(' || b == '<' || b == '{') return true;
  return b == kPunctuationLead && is_opening_bracket(static_cast<uint8_t>(text[1]));
}

// A lead byte directly before the line end has no character to complete:
// it stands alone, and the line end stays where it is.
bool starts_two_byte_character(const char* text) {
  return pc98::is_sjis_lead(static_cast<uint8_t>(text[0])) && text[1] != '\n' && text[1] != '\0';
}

}  // namespace

bool at_half_top(const LayoutCursor& cursor) {
  return (cursor.column == kFirstColumn || cursor.column == kLeftHalfColumn) && cursor.row == 0;
}

bool is_opening_bracket(uint8_t trail) {
  switch (trail) {
    case 0x69: case 0x6B: case 0x6D: case 0x6F: case 0x71:
    case 0x73: case 0x75: case 0x77: case 0x79: case 0x83:
      return true;
    default:
      return false;
  }
}

bool is_no_column_start(uint8_t trail) {
  if (trail >= 0x40 && trail <= 0x49) return true;  // space and punctuation
  switch (trail) {
    case 0x5B: case 0x5C: case 0x60: case 0x63:
      return true;
    default:
      return is_closing_bracket(trail);
  }
}

bool is_closing_or_stop(uint8_t trail) { return trail == 0x42 || trail == 0x44 || is_closing_bracket(trail); }

void grid_clear() {
  for (int r = 0; r < PageGrid::kRows; ++r) {
    char* row = page_grid.row(r);
    std::memset(row, ' ', PageGrid::kTextBytes);
    row[PageGrid::kTextBytes] = '\n';
  }
}

bool grid_is_blank() {
  for (int r = 0; r < PageGrid::kRows; ++r) {
    const char* row = page_grid.row(r);
    for (int b = 0; b < PageGrid::kTextBytes; ++b)
      if (row[b] != ' ') return false;
  }
  return true;
}

void next_column(LayoutCursor& cursor) {
  cursor.column = static_cast<int16_t>(cursor.column - 3);
  if (cursor.column == kSpineColumn) cursor.column = kLeftHalfColumn;
  cursor.row = 0;
  cursor.fresh = true;
}

bool vertical_form_of(uint8_t trail, uint8_t& first, uint8_t& second) {
  const VerticalForm& form = kFormByTrail[trail];
  if (form.first == 0) return false;
  first = form.first;
  second = form.second;
  return true;
}

void put_vertical_form(uint8_t trail, int row, int column) {
  uint8_t first = 0, second = 0;
  if (vertical_form_of(trail, first, second)) put_cell(row, column, first, second);
}

void put_kanji_numeral(int digit, int row, int column) {
  const auto& numeral = kKanjiNumerals[static_cast<size_t>(digit)];
  put_cell(row, column, numeral[0], numeral[1]);
}

namespace {

// place_char on the caller's own copies of the cursor and the text
// pointer: nothing the grid's byte stores could reach, so they can stay in
// registers character after character.
inline PlaceResult place_one(LayoutCursor& cursor, const char*& text, const PlaceOptions& options) {
  const auto at = [&text](int i) { return static_cast<uint8_t>(text[i]); };

  if (cursor.row >= kColumnRows) {
    // A full column: punctuation and closing brackets hang below it, every
    // other character begins the next column.
    if (at(0) == kPunctuationLead && is_no_column_start(at(1))) {
      put_vertical_form(at(1), kColumnRows, cursor.column);
      text += 2;
    } else if (at(0) == ')' || at(0) == '>' || at(0) == '}') {
      put_cell(kColumnRows, cursor.column, kVerticalLead, 0xD5);
      text += 1;
    }
    next_column(cursor);
  } else if (cursor.row == kColumnRows - 1 && opens_bracket(text)) {
    // No opening bracket at the foot of a column.
    next_column(cursor);
  }

  if (cursor.column < kLastColumn) return PlaceResult::page_full;
  if (at(0) == '\n' || at(0) == '\0') return PlaceResult::line_end;

  if (starts_two_byte_character(text)) {
    const uint8_t lead = at(0);
    const uint8_t trail = at(1);
    cursor.fresh = false;
    if (lead == kPunctuationLead) {
      put_cell(cursor.row, cursor.column, kShownByTrail[trail][0], kShownByTrail[trail][1]);
    } else if (lead == kFullWidthDigitLead && options.convert_digits && trail >= kFullWidthZero &&
               trail <= kFullWidthZero + 9) {
      put_kanji_numeral(trail - kFullWidthZero, cursor.row, cursor.column);
    } else {
      put_cell(cursor.row, cursor.column, lead, trail);
    }
    text += 2;
    if (options.ends_column && at(0) == '\n' && options.ends_column(lead, trail)) {
      next_column(cursor);
    } else {
      ++cursor.row;
    }
    return PlaceResult::placed;
  }

  cursor.fresh = false;
  const uint8_t b = at(0);
  char* cell = cell_at(cursor.row, cursor.column);
  if (b == '\t') {
    text += 1;  // takes no cell
    return PlaceResult::placed;
  }
  if (options.convert_digits && b >= '0' && b <= '9') {
    put_kanji_numeral(b - '0', cursor.row, cursor.column);
  } else if (b == '(' || b == '<') {
    put_cell(cursor.row, cursor.column, kVerticalLead, 0xD4);
  } else if (b == ')' || b == '>') {
    put_cell(cursor.row, cursor.column, kVerticalLead, 0xD5);
  } else if (b == '-' || b == kHalfWidthLongVowel) {
    cell[0] = '|';
  } else {
    cell[0] = text[0];
    if (at(1) == kVoicedMark || at(1) == kSemiVoicedMark) {
      cell[1] = text[1];
      text += 1;
    }
  }
  text += 1;
  ++cursor.row;
  return PlaceResult::placed;
}

// Most of a line: two-byte characters down to row 18, none the last
// before the line's end (its line feed or its zero byte, at `end`) nor a
// digit to convert. No column rule applies there; each takes its cell, in
// its vertical form, and the next row. Places up to `rows` characters from
// `text` down from `cell` and returns how many it placed. Kept apart from
// the cursor, so that nothing the cell stores could reach has to be read
// again.
inline int place_run(const char* text, const char* end, char* cell, int rows, bool convert_digits) {
  int placed = 0;
  for (; placed < rows && text + 2 < end; ++placed, text += 2, cell += PageGrid::kRowBytes) {
    const auto lead = static_cast<uint8_t>(text[0]);
    const auto trail = static_cast<uint8_t>(text[1]);
    if (!pc98::is_sjis_lead(lead)) break;
    // A digit ends the run (digits are rare); the form is chosen without a
    // branch, as spaces and punctuation come and go among the others.
    const bool digit =
        (lead == kFullWidthDigitLead) & convert_digits & (static_cast<uint8_t>(trail - kFullWidthZero) <= 9);
    if (digit) break;
    const auto punctuation = static_cast<uint16_t>(-static_cast<int>(lead == kPunctuationLead));
    uint16_t own = 0, form = 0;
    std::memcpy(&own, text, 2);
    std::memcpy(&form, kShownByTrail[trail].data(), 2);
    const auto shown = static_cast<uint16_t>((form & punctuation) | (own & ~punctuation));
    std::memcpy(cell, &shown, 2);
  }
  return placed;
}

}  // namespace

PlaceResult place_char(LayoutCursor& cursor, const char*& text, const PlaceOptions& options) {
  LayoutCursor c = cursor;
  const char* p = text;
  const PlaceResult result = place_one(c, p, options);
  cursor = c;
  text = p;
  return result;
}

PlaceResult place_line(LayoutCursor& cursor, const char*& text, const PlaceOptions& options) {
  LayoutCursor c = cursor;
  const char* p = text;
  const char* const end = ::strchrnul(p, '\n');
  PlaceResult result;
  do {
    if (c.column >= kLastColumn) {
      const int placed =
          place_run(p, end, cell_at(c.row, c.column), kColumnRows - 1 - c.row, options.convert_digits);
      if (placed > 0) {
        c.row = static_cast<int16_t>(c.row + placed);
        c.fresh = false;
        p += 2 * placed;
      }
    }
    result = place_one(c, p, options);
  } while (result == PlaceResult::placed);
  cursor = c;
  text = p;
  return result;
}

void page_show() {
  text_set_color(page_text_colour());
  for (int r = 0; r < PageGrid::kRows; ++r)
    text_putn_at(1, 3 + r, page_grid.row(r), PageGrid::kTextBytes);
  text_set_color(kColourNormal);
}

void horizontal_form(char* cell) {
  if (cell[0] == '|') {
    cell[0] = '-';
    cell[1] = ' ';
    return;
  }
  const auto lead = static_cast<uint8_t>(cell[0]);
  const auto trail = static_cast<uint8_t>(cell[1]);
  if (lead == kPunctuationLead) {
    if (trail == 0x46) cell[1] = static_cast<char>(0x64);
    else if (trail == 0x64) cell[1] = static_cast<char>(0x46);
    else if (trail == 0x62) cell[1] = static_cast<char>(0x5C);
  } else if (lead == kVerticalLead) {
    cell[0] = static_cast<char>(kPunctuationLead);
    for (const auto& form : kHorizontalForms) {
      if (form[0] == trail) {
        cell[1] = static_cast<char>(form[1]);
        break;
      }
    }
  }
}

/*
 * Works out what a viewer run should show and reads back what the screen holds. The expected side
 * gives haiku positions, settings text and the page line; the other side compares screen cells and
 * attributes.
 */
#include "vertical_session.h"

#include <cstdio>
#include <cstring>

#include "console/text_blocks.h"
#include "console/text_screen.h"
#include "platform/machine.h"
#include "platform/sjis_cells.h"
#include "support/collection_text.h"
#include "support/screen_reader.h"
#include "support/session.h"

// Page 1 holds the title, a blank column and nine haiku; every later page
// ten, five on each half.
HaikuPlace haiku_place(size_t i) {
  static const int kRight[] = {72, 66, 60, 54, 48};
  static const int kLeft[] = {36, 30, 24, 18, 12};
  // The title takes column 72, so haiku 0 starts at kRight[1], 66, and haiku 4 opens the left half
  // at 36.
  if (i < 4) return {1, kRight[i + 1]};
  if (i < 9) return {1, kLeft[i - 4]};
  // Haiku 25: k is 16 % 10 = 6, so page 3, column kLeft[1] = 30.
  const size_t k = (i - 9) % 10;
  return {static_cast<int>((i - 9) / 10) + 2, k < 5 ? kRight[k] : kLeft[k - 5]};
}

std::string settings_file(int red, int green, int blue, int text) {
  char values[200];
  std::snprintf(values, sizeof values,
                "背景色( Red   0-15 ) =%d\r\n背景色( Green 0-15 ) =%d\r\n"
                "背景色( Blue  0-15 ) =%d\r\n文字色(       0- 7 ) =%d\r\n",
                red, green, blue, text);
  return sjis("##########################\r\n縦書き俳句ソフト色定義ﾌｧｲﾙ\r\n##########################\r\n") +
         sjis(values);
}

std::string page_line(int current, int count) {
  char line[64];
  // Widths are minimums: page 1000 makes the line wider instead of being cut.
  std::snprintf(line, sizeof line, "ページ %3d／%3d", current, count);
  return line;
}

std::string screen_bytes(int column, int row, int cells) {
  std::string buffer(static_cast<size_t>(cells) * 2 + 1, '\0');
  text_read(column, row, cells, buffer.data());
  // Drops everything from the first NUL on.
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

bool shows_character(int column, int row, uint8_t lead, uint8_t trail) {
  const pc98::CellPair pair = pc98::sjis_cells(lead, trail);
  return screen_cell(column, row) == pair.left && screen_cell(column + 1, row) == pair.right;
}

int highlighted_item() {
  static const int kColumns[] = {32, 41, 50, 59, 68};
  int item = -1;
  for (int i = 0; i < 5; ++i) {
    if (painted(kColumns[i], kColumns[i] + 7, 25, 0x26)) {
      // A second highlighted item, or one in neither attribute, makes the whole bar count as
      // wrong.
      if (item >= 0) return -1;
      item = i;
    } else if (!painted(kColumns[i], kColumns[i] + 7, 25, 0x27)) {
      return -1;
    }
  }
  return item;
}

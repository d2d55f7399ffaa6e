/*
 * Reads and returns text for the page builders, which share one file position and one layout
 * cursor with these functions.
 */
#include "vertical/page_lines.h"

#include <cstring>

#include "platform/sjis_cells.h"

bool read_page_line(dos::File& file, char* piece, int size) {
  if (!file.gets(piece, size)) return false;
  const size_t n = std::strlen(piece);
  if (n != static_cast<size_t>(size) - 1 || piece[n - 1] == '\n') return true;
  if (pc98::sjis_cut({piece, n}, n) < n) {
    file.seek(-1, SEEK_CUR);
    piece[n - 1] = '\0';
  }
  return true;
}

void give_back_unconsumed(dos::File& file, int64_t piece_start, size_t consumed) {
  file.seek(piece_start, SEEK_SET);
  for (size_t i = 0; i < consumed; ++i) file.getc();
}

bool place_empty_line(dos::File& file, const char* line, int64_t piece_start, LayoutCursor& cursor) {
  if (std::strcmp(line, "\n") != 0) return false;
  if (at_half_top(cursor)) return true;
  if (!cursor.fresh) next_column(cursor);
  next_column(cursor);
  // With text in column 11 the two steps lead to 8 and then 5, below the last column, so the line
  // goes back to the file.
  if (cursor.column < kLastColumn) file.seek(piece_start, SEEK_SET);
  return true;
}

#include "vertical/page_lines.h"

#include <cstring>

#include "platform/sjis_cells.h"

bool read_page_line(dos::File& file, char* piece, int size) {
  if (!file.gets(piece, size)) return false;
  const size_t n = std::strlen(piece);
  if (n != static_cast<size_t>(size) - 1 || piece[n - 1] == '\n') return true;
  size_t i = 0;
  while (i < n - 1) i += pc98::is_sjis_lead(static_cast<uint8_t>(piece[i])) ? 2u : 1u;
  if (i == n - 1 && pc98::is_sjis_lead(static_cast<uint8_t>(piece[i]))) {
    file.seek(-1, SEEK_CUR);
    piece[i] = '\0';
  }
  return true;
}

void give_back_unconsumed(dos::File& file, int64_t piece_start, size_t consumed) {
  file.seek(piece_start, SEEK_SET);
  for (size_t i = 0; i < consumed; ++i) file.getc();
}

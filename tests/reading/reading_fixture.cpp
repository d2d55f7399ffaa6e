/*
 * Binds the ReadingTest helpers to the shared screen_* readers and to the one pc98::machine(),
 * whose key queue `keys` fills in the listed order, each code cut to its low byte.
 */
#include "reading/reading_fixture.h"

#include "support/screen_reader.h"

std::string ReadingTest::row(int r) const { return screen_row(r); }

std::string ReadingTest::text_at(int column, int r, int cells) const { return screen_text(column, r, cells); }

uint16_t ReadingTest::cell(int column, int r) const { return screen_cell(column, r); }

int ReadingTest::colour(int column, int r) const { return screen_colour(column, r); }

uint8_t ReadingTest::attribute(int column, int r) const { return screen_attribute(column, r); }

void ReadingTest::keys(std::initializer_list<int> codes) {
  for (int c : codes) pc98::machine().key_push(static_cast<uint8_t>(c));
}

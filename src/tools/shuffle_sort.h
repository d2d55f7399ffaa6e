// The order of the shuffled file. The circle relies on it: with the same
// collection and the same seconds on the clock it is always the same order,
// so the sort is our own and follows its steps exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One haiku line: its first 6 bytes (fewer, its line feed included, when
// the line is shorter), NUL-terminated, and a position of the caller's, where
// it keeps the line; the sort never looks at it.
struct ShuffleEntry {
  char key[7] = {};
  int64_t position = 0;
};

// Compares the keys of the entries at places a + offset and b + offset, as
// the table stands; a place beyond the table holds an empty key. Byte by
// byte, unsigned, up to the first difference or the end of the second key:
// -1, 0 or 1.
int shuffle_compare(const std::vector<ShuffleEntry*>& table, size_t a, size_t b, int offset);

// A shell sort of the table with gaps 2^k - 1 whose comparisons look at
// the places `offset` further on: offset 0 orders the entries by their
// keys, offsets 1-5 scramble them.
void shuffle_sort(std::vector<ShuffleEntry*>& table, int offset);

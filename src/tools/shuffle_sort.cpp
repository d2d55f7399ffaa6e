#include "tools/shuffle_sort.h"

#include <cstddef>
#include <utility>

namespace {

const unsigned char* key_at(const std::vector<ShuffleEntry*>& table, size_t place) {
  static const unsigned char empty[1] = {0};
  return place < table.size() ? reinterpret_cast<const unsigned char*>(table[place]->key) : empty;
}

}  // namespace

int shuffle_compare(const std::vector<ShuffleEntry*>& table, size_t a, size_t b, int offset) {
  const auto shift = static_cast<size_t>(offset);
  const unsigned char* x = key_at(table, a + shift);
  const unsigned char* y = key_at(table, b + shift);
  for (; *y != 0; ++x, ++y) {
    if (*x != *y) return *x < *y ? -1 : 1;
  }
  return 0;
}

void shuffle_sort(std::vector<ShuffleEntry*>& table, int offset) {
  const size_t n = table.size();
  size_t gap = 1;
  while (gap < n) gap = 2 * gap + 1;
  for (gap /= 2; gap > 0; gap /= 2) {
    for (size_t p = gap; p < n; ++p) {
      // Compares places q - gap and q, from q = p down while q - gap is a
      // place of the table.
      for (size_t q = p; q >= gap && shuffle_compare(table, q - gap, q, offset) > 0; q -= gap)
        std::swap(table[q - gap], table[q]);
    }
  }
}

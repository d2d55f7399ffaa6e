#include "tools/shuffle_sort.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

const unsigned char* key_at(const std::vector<ShuffleEntry*>& table, size_t place) {
  static const unsigned char empty[1] = {0};
  return place < table.size() ? reinterpret_cast<const unsigned char*>(table[place]->key) : empty;
}

// A key in one word, for comparing as shuffle_compare does: its bytes up
// to its NUL from the top down, its length in the lowest byte.
uint64_t key_word(const char* key) {
  uint64_t word = 0;
  size_t length = 0;
  for (; length < sizeof(ShuffleEntry::key) && key[length] != 0; ++length)
    word |= uint64_t{static_cast<unsigned char>(key[length])} << (56 - 8 * length);
  return word | length;
}

// Whether shuffle_compare gives 1 for the keys: x above y in y's length.
bool key_above(uint64_t x, uint64_t y) {
  const uint64_t length = y & 0xff;
  const uint64_t bytes = length == 0 ? 0 : ~uint64_t{0} << (64 - 8 * length);
  return (x & bytes) > (y & ~uint64_t{0xff});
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
  const auto shift = static_cast<size_t>(offset);
  // The keys as words beside the table, moved with its entries, so that a
  // comparison reads two words near each other rather than two entries
  // anywhere; the places beyond the table hold empty keys.
  std::vector<uint64_t> words(n + shift, 0);
  for (size_t i = 0; i < n; ++i) words[i] = key_word(table[i]->key);
  size_t gap = 1;
  while (gap < n) gap = 2 * gap + 1;
  for (gap /= 2; gap > 0; gap /= 2) {
    for (size_t p = gap; p < n; ++p) {
      // Compares places q - gap and q, from q = p down while q - gap is a
      // place of the table.
      if (shift == 0 || shift % gap != 0) {
        // The places compared lie a column away from those the steps
        // swap, or at offset 0 hold the entry moving down, so the swaps
        // change no comparison: each step moves one entry up a gap, and
        // the moving one goes in where the steps end.
        ShuffleEntry* const moving = table[p];
        const uint64_t moving_word = words[p];
        size_t q = p;
        uint64_t lower = shift == 0 ? moving_word : words[q + shift];
        for (; q >= gap; q -= gap) {
          const uint64_t upper = words[q - gap + shift];
          if (!key_above(upper, lower)) break;
          if (shift != 0) lower = upper;
          table[q] = table[q - gap];
          words[q] = words[q - gap];
        }
        table[q] = moving;
        words[q] = moving_word;
      } else {
        for (size_t q = p; q >= gap && key_above(words[q - gap + shift], words[q + shift]); q -= gap) {
          std::swap(table[q - gap], table[q]);
          std::swap(words[q - gap], words[q]);
        }
      }
    }
  }
}

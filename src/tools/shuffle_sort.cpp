#include "tools/shuffle_sort.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>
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

// The highest word that shuffle_compare does not put above the key: its
// bytes, and every bit below them set. An empty key has nothing above it.
uint64_t key_ceiling(uint64_t y) { return y | (~uint64_t{0} >> (8 * (y & 0xff))); }

// Whether shuffle_compare gives 1 for the keys: x above y in y's length.
bool key_above(uint64_t x, uint64_t y) { return x > key_ceiling(y); }

// The pass whose comparisons look one place of the column further on (the
// offset equal to the gap), over the column of places start, start + gap,
// ... Each step changes the next comparison and the steps run far, so the
// pass is worked out rather than stepped: the entry of row r moves only
// when it is above the entry of row r + 1; then it passes the row before
// it, and goes on past each row while it is above the entry it has just
// passed. So it stops just before the last row above it that it is not
// above, or at row 0. That row is always one whose ceiling is higher than
// those of all rows after it: such rows are kept by ceiling, and the
// first at or over the moving word is the one. The rows are linked in
// their new order, and the column is put in that order at the end.
void one_row_on_pass(std::vector<ShuffleEntry*>& table, std::vector<uint64_t>& words, size_t start,
                     size_t gap) {
  const size_t rows = (table.size() - start + gap - 1) / gap;
  const auto place = [&](size_t row) { return start + row * gap; };
  // Rows 0 .. rows - 1, and the head of the list as row `rows`: next[head]
  // is the first row, and the last row's next is the head again.
  const auto head = static_cast<uint32_t>(rows);
  std::vector<uint32_t> next(rows + 1, head);
  uint32_t last = head;
  // By ceiling: a row of the list and the row before it.
  struct Link {
    uint32_t row, before;
  };
  std::map<uint64_t, Link> highest;
  for (uint32_t r = 0; r < rows; ++r) {
    const uint64_t word = words[place(r)];
    const uint64_t ceiling = key_ceiling(word);
    if (r == 0 || r + 1 == rows || !key_above(word, words[place(r + 1)])) {
      // Stays where it is, after every row before it.
      next[r] = head;
      next[last] = r;
      highest.erase(highest.begin(), highest.upper_bound(ceiling));
      highest.emplace(ceiling, Link{r, last});
      last = r;
      continue;
    }
    const auto stop = highest.lower_bound(word);
    if (stop == highest.end()) {
      // Above every row before it: to row 0.
      const auto top = highest.rbegin();
      if (top->second.before == head) top->second.before = r;
      next[r] = next[head];
      next[head] = r;
      highest.emplace(ceiling, Link{r, head});
      continue;
    }
    const uint32_t before = stop->second.before;
    next[r] = stop->second.row;
    next[before] = r;
    stop->second.before = r;
    if (ceiling > stop->first) {
      const auto after = std::next(stop);
      highest.erase(after, highest.upper_bound(ceiling));
      highest.emplace(ceiling, Link{r, before});
    }
  }
  // The column in its new order, then back in its places: the entries and
  // their words one after the other, to keep the memory beside the table
  // small.
  const auto put_in_order = [&](auto& column) {
    std::vector<std::remove_reference_t<decltype(column[0])>> moved(rows);
    uint32_t row = next[head];
    for (size_t k = 0; row != head; ++k, row = next[row]) moved[k] = column[place(row)];
    for (size_t k = 0; k < rows; ++k) column[place(k)] = moved[k];
  };
  put_in_order(table);
  put_in_order(words);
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
    if (shift == gap && n < std::numeric_limits<uint32_t>::max()) {
      for (size_t start = 0; start < gap; ++start) one_row_on_pass(table, words, start, gap);
      continue;
    }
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

#include "tools/shuffle_sort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A table of entries whose keys are the given strings, positions 0, 1, ...
struct Table {
  explicit Table(const std::vector<std::string>& keys) : entries(keys.size()) {
    for (size_t i = 0; i < keys.size(); ++i) {
      std::strncpy(entries[i].key, keys[i].c_str(), 6);
      entries[i].position = static_cast<int64_t>(i);
      places.push_back(&entries[i]);
    }
  }
  std::string keys() const {
    std::string out;
    for (const ShuffleEntry* e : places) out += e->key;
    return out;
  }
  std::vector<ShuffleEntry> entries;
  std::vector<ShuffleEntry*> places;
};

TEST(ShuffleCompare, ByteByByteToTheEndOfTheSecondKey) {
  struct Case {
    std::string a, b;
    int expected;
  };
  const Case cases[] = {
      {"abc", "abc", 0},
      {"abd", "abc", 1},
      {"abb", "abc", -1},
      {"abcdef", "abc", 0},  // runs on past the end of the second: equal
      {"ab", "abc", -1},     // ends first: below
      {"", "a", -1},
      {"a", "", 0},
      {"", "", 0},
      {"\x82\xa0", "A", 1},  // unsigned bytes
      {"\xfc\x40", "\x81\x40", 1},
      {"ab\n", "ab", 0},
  };
  for (const Case& c : cases) {
    Table t({c.a, c.b});
    EXPECT_EQ(shuffle_compare(t.places, 0, 1, 0), c.expected) << c.a << " / " << c.b;
  }
}

// The places compared are those `offset` further on; a place beyond the
// table holds an empty key.
TEST(ShuffleCompare, ShiftedPlaces) {
  Table t({"B", "A", "C"});
  EXPECT_EQ(shuffle_compare(t.places, 0, 1, 0), 1);
  EXPECT_EQ(shuffle_compare(t.places, 0, 1, 1), -1);  // A against C
  EXPECT_EQ(shuffle_compare(t.places, 0, 1, 2), 0);   // C against nothing
  EXPECT_EQ(shuffle_compare(t.places, 3, 0, 0), -1);  // nothing against B
  EXPECT_EQ(shuffle_compare(t.places, 0, 1, 5), 0);
}

// Seven keys in the file order D G B F E C A, sorted at each offset; the
// orders were worked out by hand, step by step, from the sort's
// description.
TEST(ShuffleSort, OrderAtEachOffset) {
  const char* const expected[] = {"ABCDEFG", "GEFCBDA", "DEFGBCA", "DFBGECA", "BGDFECA", "GDBFECA"};
  for (int offset = 0; offset <= 5; ++offset) {
    Table t({"D", "G", "B", "F", "E", "C", "A"});
    shuffle_sort(t.places, offset);
    EXPECT_EQ(t.keys(), expected[offset]) << "offset " << offset;
  }
}

TEST(ShuffleSort, SmallTablesStayAsTheyAre) {
  for (int offset = 0; offset <= 5; ++offset) {
    Table none({});
    shuffle_sort(none.places, offset);
    EXPECT_TRUE(none.places.empty());
    Table one({"Z"});
    shuffle_sort(one.places, offset);
    EXPECT_EQ(one.keys(), "Z");
  }
}

// The gaps go on growing with the table: offset 0 sorts any number of keys.
TEST(ShuffleSort, SortsPastAThousandEntries) {
  std::vector<std::string> keys;
  for (unsigned i = 0; i < 1500; ++i) {
    const unsigned v = (i * 7919u) % 1500u;
    keys.push_back({static_cast<char>('A' + v / 60), static_cast<char>('A' + v % 60 / 3)});
  }
  Table t(keys);
  shuffle_sort(t.places, 0);
  for (size_t i = 1; i < t.places.size(); ++i)
    ASSERT_LE(std::strcmp(t.places[i - 1]->key, t.places[i]->key), 0) << i;
}

// The sort as it reads, step by step through shuffle_compare.
void plain_shuffle_sort(std::vector<ShuffleEntry*>& table, int offset) {
  const size_t n = table.size();
  size_t gap = 1;
  while (gap < n) gap = 2 * gap + 1;
  for (gap /= 2; gap > 0; gap /= 2)
    for (size_t p = gap; p < n; ++p)
      for (size_t q = p; q >= gap && shuffle_compare(table, q - gap, q, offset) > 0; q -= gap)
        std::swap(table[q - gap], table[q]);
}

// Keys of the kinds that tell orders apart: few distinct bytes (many equal
// keys and keys that are prefixes of others), short keys and a line feed,
// long shared heads, any byte, and runs rising or falling.
std::vector<std::string> drawn_keys(std::mt19937& random, int kind, size_t count) {
  const auto draw = [&](unsigned below) { return static_cast<unsigned>(random() % below); };
  std::vector<std::string> keys;
  for (size_t i = 0; i < count; ++i) {
    std::string key;
    switch (kind) {
      case 0:
        for (unsigned length = draw(7); key.size() < length;) key += "AB\x82"[draw(3)];
        break;
      case 1:
        key = std::string("\x82\xa0\x82", draw(4));
        for (unsigned length = draw(4); length > 0; --length) key += "\xa0\xa2\n"[draw(3)];
        break;
      case 2:
        for (int k = 0; k < 6; ++k) key += static_cast<char>(1 + draw(255));
        break;
      default: {
        // Up or down by small steps, now and then a jump.
        const unsigned value = kind == 3 ? static_cast<unsigned>(i) : static_cast<unsigned>(count - i);
        const unsigned v = draw(8) == 0 ? draw(4096) : value;
        key = {static_cast<char>('A' + v / 64 % 64), static_cast<char>('A' + v % 64)};
        if (draw(5) == 0) key.pop_back();
      }
    }
    keys.push_back(key);
  }
  return keys;
}

// The same order as the plain steps for every offset, entry by entry, ties
// included.
TEST(ShuffleSort, SameOrderAsThePlainSteps) {
  std::mt19937 random(26);
  std::vector<size_t> sizes;
  for (size_t n = 0; n <= 40; ++n) sizes.push_back(n);
  for (int i = 0; i < 12; ++i) sizes.push_back(41 + random() % 5000);
  for (const size_t n : sizes) {
    for (int kind = 0; kind <= 4; ++kind) {
      const std::vector<std::string> keys = drawn_keys(random, kind, n);
      for (int offset = 0; offset <= 5; ++offset) {
        Table fast(keys), plain(keys);
        shuffle_sort(fast.places, offset);
        plain_shuffle_sort(plain.places, offset);
        std::vector<int64_t> fast_order, plain_order;
        for (size_t i = 0; i < n; ++i) {
          fast_order.push_back(fast.places[i]->position);
          plain_order.push_back(plain.places[i]->position);
        }
        ASSERT_EQ(fast_order, plain_order) << n << " keys of kind " << kind << ", offset " << offset;
      }
    }
  }
}

}  // namespace

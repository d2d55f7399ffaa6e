#include "tools/shuffle_sort.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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

}  // namespace

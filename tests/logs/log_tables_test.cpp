#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "logs/log_message.h"
#include "run_state/position_table.h"

namespace {

// The whole record, every byte of every field.
std::string bytes_of(const LogMessage& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }

// Fields of every length from empty to full width, with NULs and high
// bytes inside them; a small LCG keeps the records the same from run to run.
std::vector<LogMessage> varied_records(int count) {
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 16; };
  auto fill = [&](char* field, size_t width) {
    const size_t length = next() % (width + 1);
    for (size_t i = 0; i < length; ++i) field[i] = static_cast<char>(next() % 4 == 0 ? 0 : next() % 256);
  };
  std::vector<LogMessage> records(static_cast<size_t>(count));
  for (LogMessage& m : records) {
    fill(m.title, sizeof m.title);
    fill(m.sender, sizeof m.sender);
    fill(m.date, sizeof m.date);
    fill(m.number, sizeof m.number);
    fill(m.tag, sizeof m.tag);
  }
  return records;
}

TEST(MessageTable, RecordsComeBackByteForByteAcrossBlocks) {
  const std::vector<LogMessage> records = varied_records(20000);  // about 800 KB of fields
  MessageTable table;
  for (const LogMessage& m : records) table.push_back(m);
  ASSERT_EQ(table.size(), records.size() + 1);
  EXPECT_EQ(bytes_of(table.record(0)), bytes_of(LogMessage{}));
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(bytes_of(table.record(i + 1)), bytes_of(records[i]));
  }
}

TEST(MessageTable, TruncateAndRelease) {
  const std::vector<LogMessage> records = varied_records(3);
  MessageTable table;
  for (const LogMessage& m : records) table.push_back(m);

  // Records past the cut give way to new ones.
  table.truncate(2);
  ASSERT_EQ(table.size(), 2u);
  table.push_back(records[2]);
  table.push_back(records[0]);
  EXPECT_EQ(bytes_of(table.record(1)), bytes_of(records[0]));
  EXPECT_EQ(bytes_of(table.record(2)), bytes_of(records[2]));
  EXPECT_EQ(bytes_of(table.record(3)), bytes_of(records[0]));

  table.release();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(bytes_of(table.record(0)), bytes_of(LogMessage{}));
  table.push_back(records[1]);
  EXPECT_EQ(bytes_of(table.record(1)), bytes_of(records[1]));
}

TEST(PositionTable, GrowsInPlaceWithNewEntriesZero) {
  position_table_reset();
  ASSERT_EQ(position_table.size(), kPositionTableMin);
  position_table[999] = 5;
  int64_t& kept = position_table[3];
  position_table_reserve(100000);
  EXPECT_EQ(position_table.size(), 100001u);
  kept = 9;  // an entry never moves while the table grows
  EXPECT_EQ(position_table[3], 9);
  EXPECT_EQ(position_table[999], 5);
  EXPECT_EQ(position_table[1000], 0);
  EXPECT_EQ(position_table[100000], 0);
  position_table[100000] = 7;
  position_table_reserve(10);
  EXPECT_EQ(position_table.size(), 100001u);
  EXPECT_EQ(position_table[100000], 7);

  position_table_reset();
  EXPECT_EQ(position_table.size(), kPositionTableMin);
  EXPECT_EQ(position_table[3], 0);
  EXPECT_EQ(position_table[999], 0);
}

}  // namespace

// File positions shared in turn by whichever screen runs: the first body
// line of each message while a log is shown, the lines of the plain viewer,
// the tag lines of the picture list, the lines of the deletion list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Entries in blocks that never move: growing with a long log copies
// nothing. New entries are 0.
class PositionTable {
 public:
  explicit PositionTable(size_t size) { resize(size); }

  int64_t& operator[](size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
  int64_t operator[](size_t i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }
  size_t size() const { return size_; }
  // Grows to `size` entries (never shrinks).
  void resize(size_t size);
  // `size` entries, all 0, the other blocks given back.
  void assign(size_t size);
  // The memory the blocks take.
  size_t held_bytes() const { return blocks_.size() * kPerBlock * sizeof(int64_t); }

 private:
  static constexpr size_t kPerBlock = 8192;
  std::vector<std::unique_ptr<int64_t[]>> blocks_;
  size_t size_ = 0;
};

// Always holds at least kPositionTableMin entries; grows with the log.
extern PositionTable position_table;
constexpr size_t kPositionTableMin = 1000;

// Makes room for entry `index` (and at least the minimum).
inline void position_table_reserve(size_t index) {
  if (index >= position_table.size())
    position_table.resize(index + 1 < kPositionTableMin ? kPositionTableMin : index + 1);
}
void position_table_reset();

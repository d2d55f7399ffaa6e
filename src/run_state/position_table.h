// File positions shared in turn by whichever screen runs: the first body
// line of each message while a log is shown, the lines of the plain viewer,
// the tag lines of the picture list, the lines of the deletion list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Always holds at least kPositionTableMin entries; grows with the log.
extern std::vector<int64_t> position_table;
constexpr size_t kPositionTableMin = 1000;

// Makes room for entry `index` (and at least the minimum).
void position_table_reserve(size_t index);
void position_table_reset();

#include "run_state/position_table.h"

std::vector<int64_t> position_table(kPositionTableMin);

void position_table_reserve(size_t index) {
  size_t wanted = index + 1 < kPositionTableMin ? kPositionTableMin : index + 1;
  if (position_table.size() < wanted) position_table.resize(wanted);
}

void position_table_reset() { position_table.assign(kPositionTableMin, 0); }

/*
 * Grows and resets the shared table; 1000 entries fit in one 8192-entry block.
 */
#include "run_state/position_table.h"

PositionTable position_table(kPositionTableMin);

void PositionTable::resize(size_t size) {
  while (blocks_.size() * kPerBlock < size) blocks_.emplace_back(new int64_t[kPerBlock]());
  if (size > size_) size_ = size;
}

void PositionTable::assign(size_t size) {
  // Old blocks must go first, since resize zeroes only blocks it allocates.
  blocks_.clear();
  size_ = 0;
  resize(size);
}

void position_table_reset() { position_table.assign(kPositionTableMin); }

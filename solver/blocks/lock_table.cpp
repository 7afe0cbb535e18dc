#include "blocks/lock_table.hpp"

#include <new>

#include "blocks/grid_block.hpp"
#include "errors/error_stop.hpp"

namespace solver {

void LockTable::create(int max_i, int max_j) {
  destroy();
  size_i_ = max_i + 1;
  size_j_ = max_j + 1;
  locks_.resize(static_cast<std::size_t>(size_i_) * size_j_);
  for (int i = 0; i < size_i_; ++i)
    for (int j = 0; j < size_j_; ++j) omp_init_lock(&at(i, j));
}

void LockTable::destroy() {
  for (auto& lock : locks_) omp_destroy_lock(&lock);
  locks_.clear();
  size_i_ = size_j_ = 0;
}

LockTable& lock_table() {
  static LockTable table;
  return table;
}

void Init_Locks() {
  try {
    lock_table().create(grid().MaxNi1, grid().MaxNj1);
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  }
}

void Free_Locks() { lock_table().destroy(); }

}  // namespace solver

#include "state/line_lock_table.hpp"

#include <optional>

#include "state/grid_block.hpp"

namespace solver {
namespace {
std::optional<linear::LineLocks>& table() {
  static std::optional<linear::LineLocks> locks;
  return locks;
}
}  // namespace

linear::LineLocks& line_locks() {
  if (!table()) table().emplace();
  return *table();
}

linear::LineLocks& line_locks_covering(int nj, int nk) {
  linear::LineLocks& locks = line_locks();
  if (!locks.covers(nj, nk)) locks.resize(nj, nk);
  return locks;
}

// MaxNj1 and MaxNk1 are one more than the largest interior counts; the table covers lines
// 0..Nj+1 and 0..Nk+1 of every block.
void Init_Locks() {
  table().reset();
  table().emplace(grid().MaxNj1 - 1, grid().MaxNk1 - 1);
}

void Free_Locks() { table().reset(); }

}  // namespace solver

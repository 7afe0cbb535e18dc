// One OpenMP lock per (i, j) position of the largest block: the parallel heat and
// linear-equation kernels hold the lock of the position whose shared values they update.
// Init_Locks at start-up once the block sizes are known; Free_Locks at the end of the run.
#pragma once

#include <omp.h>

#include <cassert>
#include <vector>

namespace solver {

class LockTable {
 public:
  LockTable() = default;
  ~LockTable() { destroy(); }
  LockTable(const LockTable&) = delete;
  LockTable& operator=(const LockTable&) = delete;

  // Locks for i = 0..max_i and j = 0..max_j.
  void create(int max_i, int max_j);
  void destroy();
  bool empty() const { return locks_.empty(); }
  int size_i() const { return size_i_; }
  int size_j() const { return size_j_; }
  omp_lock_t& at(int i, int j) {
    assert(i >= 0 && i < size_i_ && j >= 0 && j < size_j_);
    return locks_[static_cast<std::size_t>(i) * size_j_ + j];
  }
  void set(int i, int j) { omp_set_lock(&at(i, j)); }
  void unset(int i, int j) { omp_unset_lock(&at(i, j)); }

 private:
  std::vector<omp_lock_t> locks_;
  int size_i_ = 0, size_j_ = 0;
};

LockTable& lock_table();

// Sized by MaxNi1 and MaxNj1 of the block tables; plain not-enough-RAM stop on failure.
void Init_Locks();
void Free_Locks();

}  // namespace solver

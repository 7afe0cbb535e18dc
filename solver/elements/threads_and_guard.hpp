// Thread count of the run, the table of line locks that orders the parallel triangular solves
// (one OpenMP lock per (j, k) cell line, ghost lines included) and the zero-array guard.
#pragma once

#include <omp.h>

#include <cstdint>
#include <span>

#include "blocks/offset_vector.hpp"
#include "elements/store_array.hpp"

namespace solver {

struct ThreadSetup {
  std::int32_t NThreads = 1;
  StoreArray<omp_lock_t, 2> LineLocks;  // (j = 0..NY, k = 0..NZ)
  bool locksInitialised = false;
};

ThreadSetup& threads();

// Records the run time's default number of threads of a parallel region in NThreads.
void GET_NUMBER_THREADS();
// Creates and initialises LineLocks over j = 0..NY, k = 0..NZ (NY, NZ the largest Nj, Nk + 1);
// writes the not-enough-RAM text and stops when the table cannot be created.
void Init_Locks();
// Destroys every lock and releases the table.
void Free_Locks();

// Where the double pool holds each block's zero array: none when slot is 0; else block ib's
// copy starts at the 1-based position firstPosition[ib].
struct ZeroArrayLayout {
  std::int32_t slot = 0;
  BlockTable<std::int64_t> firstPosition;
};

// Stops with "Error! Zero array is incorrect", the block and cell, and internal error 45 at the
// first value of a block's zero array that is not exactly 0 (NaN included).
void Check_ZeroArray(std::span<const double> pool, const ZeroArrayLayout& layout);

}  // namespace solver

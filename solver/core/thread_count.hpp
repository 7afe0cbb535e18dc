// The run's thread count, recorded once at start-up from the OpenMP run time's default (the
// OMP_NUM_THREADS that the launching modeller sets); per-thread scratch arrays are sized by it.
#pragma once

#include <cstdint>

namespace solver {

struct ThreadSetup {
  std::int32_t NThreads = 1;
};

ThreadSetup& threads();

// Records the number of threads of a parallel region at the run time's default in NThreads
// (1 when the run time runs the region serially).
void GET_NUMBER_THREADS();

}  // namespace solver

#include "core/thread_count.hpp"

#include <omp.h>

namespace solver {
namespace {
ThreadSetup thread_setup;
}

ThreadSetup& threads() { return thread_setup; }

void GET_NUMBER_THREADS() {
  std::int32_t count = 1;
#pragma omp parallel
  {
#pragma omp single
    count = omp_get_num_threads();
  }
  thread_setup.NThreads = count;
}

}  // namespace solver

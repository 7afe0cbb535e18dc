#include "core/thread_count.hpp"

#include "core/run_module.hpp"
#include <omp.h>

#include <algorithm>

namespace solver {
namespace {
RunModule<ThreadSetup> thread_setup;
}

ThreadSetup& threads() { return thread_setup; }

void GET_NUMBER_THREADS() {
  // A region at the default takes the default count within the thread limit unless the run time
  // may give it fewer; only then is a region entered to see it. A region here would start the
  // pool at the run's start, and its threads would then spin beside this one on its processor
  // for some 20 ms though a small model's steps never take a team.
  std::int32_t count = std::max(1, std::min(omp_get_max_threads(), omp_get_thread_limit()));
  if (omp_get_dynamic()) {
#pragma omp parallel
    {
#pragma omp single
      count = omp_get_num_threads();
    }
  }
  thread_setup.NThreads = count;
}

}  // namespace solver

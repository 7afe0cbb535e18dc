#include "run/floating_point.hpp"

#include <omp.h>

#include <limits>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace solver {
namespace {

void set_this_thread() {
#if defined(__SSE__) || defined(__x86_64__)
  // Bit 15: flush-to-zero; bit 6: denormals-are-zero.
  _mm_setcsr(_mm_getcsr() | 0x8040);
#endif
}

}  // namespace

void Set_FlushToZero() {
  set_this_thread();
  // Every thread of the OpenMP pool keeps its own control word: set it in each of them.
#pragma omp parallel
  set_this_thread();
}

bool Flushes_Denormals() {
  volatile double tiny = std::numeric_limits<double>::min();
  volatile double half = 0.5;
  return tiny * half == 0.0;
}

}  // namespace solver

#include "run/floating_point.hpp"

#include <omp.h>

#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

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
  // A new thread takes its creator's floating-point environment, so an OpenMP pool made after
  // this call holds the control word in every thread. A pool made before it (a test program's)
  // keeps its own words: set it in each of its threads. A pool started here for that alone
  // would have its threads spin beside this one on its processor for some 20 ms, though a small
  // model's steps never take a team.
  if (!Runs_OtherThreads()) return;
#pragma omp parallel
  set_this_thread();
}

bool Runs_OtherThreads() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0) return std::strtol(line.c_str() + 8, nullptr, 10) != 1;
  return true;  // not known: take the pool to be there
}

bool Flushes_Denormals() {
  volatile double tiny = std::numeric_limits<double>::min();
  volatile double half = 0.5;
  return tiny * half == 0.0;
}

}  // namespace solver

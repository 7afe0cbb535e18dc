// Test support for the pipelined kernels: the same solve with one, two and eight threads must
// give the same bits.
#pragma once

#include <gtest/gtest.h>
#include <omp.h>

#include <cstring>
#include <vector>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"

namespace solver::linear::testing {

struct Shape {
  int ni, nj, nk;
};

// Runs `solve(z)` twice into a fresh zero field z of the shape with each thread count (every
// block worth parallel work) and expects the same bits from all of them.
template <class T, class Solve>
void expect_thread_independent(const Shape& shape, Solve solve) {
  min_parallel_cells() = 0;
  std::vector<std::vector<T>> results;
  for (int threads : {1, 2, 8}) {
    Grid3<T> z(shape.ni, shape.nj, shape.nk);
    omp_set_num_threads(threads);
    for (int repeat = 0; repeat < 2; ++repeat) solve(z);
    results.push_back(z.values());
  }
  omp_set_num_threads(omp_get_num_procs());
  for (std::size_t n = 1; n < results.size(); ++n)
    EXPECT_EQ(std::memcmp(results[0].data(), results[n].data(), results[0].size() * sizeof(T)), 0)
        << "shape " << shape.ni << "x" << shape.nj << "x" << shape.nk << " threads run " << n;
}

}  // namespace solver::linear::testing

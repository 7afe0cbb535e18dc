#include "state/work_arrays.hpp"

#include "core/run_module.hpp"
#include <algorithm>
#include <new>

#include "core/thread_count.hpp"
#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {
RunModule<MainWorkArrays> arrays;
}

void WorkArray3::assign(std::array<long, 3> lower, std::array<long, 3> upper) {
  lower_ = lower;
  upper_ = upper;
  std::size_t total = 1;
  for (int d = 0; d < 3; ++d) {
    extent_[d] = std::max(0L, upper[d] - lower[d] + 1);
    total *= static_cast<std::size_t>(extent_[d]);
  }
  data_.assign(total, 0.0);
}

void WorkArray3::zero_block(long c) {
  if (c < lower_[2] || c > upper_[2]) return;
  std::fill_n(slice(c), static_cast<std::size_t>(extent_[0] * extent_[1]), 0.0);
}

MainWorkArrays& work_arrays() { return arrays; }
void reset_work_arrays() { arrays = MainWorkArrays{}; }

void Allocate_MainWorkArrays() {
  const GridBlock& g = grid();
  const long nb = g.NBlocks, thread_count = std::max(1, threads().NThreads);
  try {
    arrays.FaceWorkX.assign({0, 0, 1}, {g.MaxNj1, g.MaxNk1, nb});
    arrays.FaceWorkY.assign({0, 0, 1}, {g.MaxNi1, g.MaxNk1, nb});
    arrays.FaceWorkZ.assign({0, 0, 1}, {g.MaxNi1, g.MaxNj1, nb});
    for (int n = 1; n <= 12; ++n) arrays.LineWork[n].assign({-1, 1, 1}, {g.MaxN1, thread_count, nb});
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
  for (long ib = 1; ib <= nb; ++ib) {
    arrays.FaceWorkX.zero_block(ib);
    arrays.FaceWorkY.zero_block(ib);
    arrays.FaceWorkZ.zero_block(ib);
    for (int n = 1; n <= 12; ++n) arrays.LineWork[n].zero_block(ib);
  }
}

}  // namespace solver

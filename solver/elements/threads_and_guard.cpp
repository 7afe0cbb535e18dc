#include "elements/threads_and_guard.hpp"

#include <algorithm>

#include "blocks/grid_block.hpp"
#include "elements/kind_allocator.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "textio/fortran_format.hpp"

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

void Init_Locks() {
  if (thread_setup.locksInitialised) Free_Locks();
  const GridBlock& g = grid();
  long NY = 0, NZ = 0;
  for (long ib = 1; ib <= g.NBlocks; ++ib) {
    NY = std::max<long>(NY, g.Nj[ib]);
    NZ = std::max<long>(NZ, g.Nk[ib]);
  }
  ++NY, ++NZ;
  try {
    thread_setup.LineLocks = StoreArray<omp_lock_t, 2>{};
    thread_setup.LineLocks.create({0L, 0L}, {NY + 1, NZ + 1}, omp_lock_t{});
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::Plain);
  }
  for (std::size_t q = 0; q < thread_setup.LineLocks.size(); ++q) omp_init_lock(&thread_setup.LineLocks.data()[q]);
  thread_setup.locksInitialised = true;
}

void Free_Locks() {
  if (!thread_setup.locksInitialised) return;
  for (std::size_t q = 0; q < thread_setup.LineLocks.size(); ++q)
    omp_destroy_lock(&thread_setup.LineLocks.data()[q]);
  thread_setup.LineLocks = StoreArray<omp_lock_t, 2>{};
  thread_setup.locksInitialised = false;
}

void Check_ZeroArray(std::span<const double> pool, const ZeroArrayLayout& layout) {
  if (layout.slot == 0) return;
  GridBlock& g = grid();
  const std::int32_t saved = g.CurBlock;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    g.CurBlock = ib;
    const long ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
    std::int64_t at = layout.firstPosition[ib] - 1;
    for (long k = 0; k <= nk + 1; ++k)
      for (long j = 0; j <= nj + 1; ++j)
        for (long i = 0; i <= ni + 1; ++i, ++at) {
          const bool outside = at < 0 || static_cast<std::size_t>(at) >= pool.size();
          // A value that is not exactly zero (NaN included) means a kernel wrote into the array.
          if (!outside && pool[static_cast<std::size_t>(at)] == 0.0) continue;
          console_line("Error! Zero array is incorrect" + textio::I(ib, 5) + textio::I(i, 5) + textio::I(j, 5) +
                       textio::I(k, 5));
          console_line(Error_Line(45));
          End_Process(Exit_Status_For(45));
        }
  }
  g.CurBlock = saved;
}

}  // namespace solver

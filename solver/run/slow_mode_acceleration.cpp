#include "run/slow_mode_acceleration.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/run_module.hpp"
#include "errors/console.hpp"
#include "run/block_loop.hpp"
#include "run/slow_mode_extrapolation.hpp"
#include "state/array_pools.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// What a steady pass carries from one pass to the next and derives the rest from.
constexpr std::array<DoubleArray, 5> kCarried = {DoubleArray::u, DoubleArray::v, DoubleArray::w, DoubleArray::p,
                                                 DoubleArray::tu};

struct Segment {
  std::size_t pool_begin = 0, length = 0;
};

struct SlowModeState {
  SlowModeWatch watch;
  SnapshotWindow window;
  std::vector<Segment> segments;
  std::vector<double> result;
  bool shaped = false;
};
RunModule<SlowModeState> slow_modes;

void shape(SlowModeState& s) {
  const ArrayPools& P = pools();
  const GridBlock& g = grid();
  std::vector<std::size_t> ends;
  std::size_t length = 0;
  for (const DoubleArray a : kCarried) {
    const std::int32_t n = Array_Number(a);
    if (n < 1 || (P.has_zero && n == 1)) continue;  // not in this task: the shared zero array
    for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
      if (!Block_Active(ib)) continue;
      Segment seg;
      seg.pool_begin = static_cast<std::size_t>(P.real_offset[static_cast<std::size_t>(a)][ib] - 1);
      seg.length = static_cast<std::size_t>(g.BlockArrayLength[ib]);
      s.segments.push_back(seg);
      length += seg.length;
      ends.push_back(length);
    }
  }
  s.window.shape(length, ends, SlowModeSettings{}.depth);
  s.result.assign(length, 0.0);
  s.shaped = true;
}

void gather(SlowModeState& s) {
  const std::vector<PoolReal>& reals = pools().reals;
  const std::span<double> slot = s.window.next_slot();
  std::size_t at = 0;
  for (const Segment& seg : s.segments) {
    const PoolReal* from = reals.data() + seg.pool_begin;
    double* to = slot.data() + at;
    const std::int64_t n = static_cast<std::int64_t>(seg.length);
#pragma omp parallel for schedule(static)
    for (std::int64_t e = 0; e < n; ++e) to[e] = static_cast<double>(from[e]);
    at += seg.length;
  }
  s.window.commit();
}

void scatter(const SlowModeState& s) {
  std::vector<PoolReal>& reals = pools().reals;
  std::size_t at = 0;
  for (const Segment& seg : s.segments) {
    PoolReal* to = reals.data() + seg.pool_begin;
    const double* from = s.result.data() + at;
    const std::int64_t n = static_cast<std::int64_t>(seg.length);
#pragma omp parallel for schedule(static)
    for (std::int64_t e = 0; e < n; ++e) to[e] = static_cast<PoolReal>(from[e]);
    at += seg.length;
  }
}

}  // namespace

void Accelerate_SlowModes() {
  const TaskParams& t = task();
  if (!t.steady || !t.SolveFlow) return;
  SlowModeState& s = slow_modes;
  const SlowModeAction action = s.watch.after_pass(Flow_ResidualMax(), t.ConvergPrec);
  if (action == SlowModeAction::none) return;
  if (!s.shaped) shape(s);
  if (action == SlowModeAction::first_snapshot) s.window.clear();
  if (action != SlowModeAction::extrapolate) {
    gather(s);
    return;
  }
  gather(s);
  if (s.window.extrapolate(s.result, SlowModeSettings{}.largest_weight)) {
    scatter(s);
    console_line(" Slow modes extrapolated at pass " + std::to_string(run_state().IterCount));
  }
  s.window.clear();
}

}  // namespace solver

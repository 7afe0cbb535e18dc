// The pressure's low part in a program whose pool reals have 4 bytes: what rounding the pressure
// to the pool's real left of the sum it was formed from, so that p + low carries the pressure to
// about twice the pool's digits. The momentum step takes its pressure differences from that sum
// and the projection adds its correction to it.
//
// A float pressure resolves its differences between neighbouring cells only to one unit in its
// last place over the cell: in a slow viscous channel (a pressure of 240 times the dynamic
// pressure, cells of 5 mm) that alone holds the normalised momentum residual at 2.4e-3, and the
// corrections below half a unit, which rounding drops, hold it above 1e-2 on cells of 0.6 mm:
// the flow stands still and the residual cannot fall. With 8-byte pool reals the low part is
// always zero and is neither stored nor read.
#pragma once

#include <cstdint>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

inline constexpr bool kPressureLowPart = sizeof(PoolReal) < sizeof(double);

// The low part of block ib's pressure, laid out as its pool arrays (`cells` values: ghosts
// included, zero there): formed zero on the first call of a run or when the block's size
// changes, kept for the run. Null until the run's residuals are seen to stand at the pressure's
// rounding (Engage_PressureLowPart), and always when the pool reals are 8 bytes: until then the
// pressure is the pool's alone, to the bit as it always was.
PoolReal* Pressure_LowPart(std::int32_t ib, std::int64_t cells);

// From the next pass on the pressure carries its low part (nothing when the pool reals are 8
// bytes). Kept for the rest of the run.
void Engage_PressureLowPart();
bool PressureLowPart_Engaged();

// How many units of the pressure's rounding floor (Residual_PressureRoundingFloor) a stalled
// momentum residual may stand above it and still count as that rounding: the stalled residuals
// of a slow viscous channel stood at 1 floor on cells of 5 mm and 6 on cells of 0.6 mm, where the
// corrections dropped below half a unit had left the pressure short of its balance. With the
// longer set-up step of cells 5 mm long and 2.5 mm thin (their length over 1.5) the same channel
// stood frozen at 19 floors (0.02794 to 0.02797 from pass 200 to 1,200) and converged with the low
// part; 32 leaves it the margin the 16 had.
inline constexpr double kRoundingFloors = 32.0;

// The pressure at a linear position, with its low part (arrays made without one have none).
inline double pressure_at(const BlockArrays& A, std::int64_t n) {
  if constexpr (kPressureLowPart)
    if (A.p_lo != nullptr) return val(A.p, n) + static_cast<double>(A.p_lo[n]);
  return val(A.p, n);
}

// Adds `increment` to the pressure at position n (p and its low part), returning the new
// pressure as stored in p.
inline double add_to_pressure(const BlockArrays& A, std::int64_t n, double increment) {
  if (kPressureLowPart && A.p_lo != nullptr) {
    const double sum = pressure_at(A, n) + increment;
    const PoolReal high = static_cast<PoolReal>(sum);
    A.p.data()[n] = high;
    A.p_lo[n] = static_cast<PoolReal>(sum - static_cast<double>(high));
    return static_cast<double>(high);
  }
  const double sum = val(A.p, n) + increment;
  put(A.p, n, sum);
  return sum;
}

}  // namespace solver::flow

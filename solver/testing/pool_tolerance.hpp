// Tolerances of tests that read values back from the double pool. Its element type rounds every
// stored value: to about 6e-8 relative in `solver` (4-byte reals), to 1e-16 in `vadizu8`. A
// kernel computes in doubles and rounds once when it stores, so a value read back is within a
// few round-offs of its size from the double answer; sums and balances formed in doubles from
// pool values are as close as the values they add.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "state/array_pools.hpp"

namespace solver::testing {

// Unit round-off of the pool's element type: the largest relative error of one stored value.
inline constexpr double kPoolRoundOff = std::numeric_limits<PoolReal>::epsilon() / 2;

// Tolerance for a result that passed through `roundings` pool stores of values up to `size` in
// magnitude, and never tighter than `exact`, the tolerance of the arithmetic alone (what the
// test asks of 8-byte pool reals).
inline double pool_tolerance(double size, double exact, double roundings = 1.0) {
  return std::max(exact, roundings * kPoolRoundOff * std::abs(size));
}

// The value the pool holds for v: what a kernel that computes v in doubles stores.
inline double as_stored(double v) { return static_cast<PoolReal>(v); }

// Tolerance for one value the pool stores whose exact value is `expected`: one rounding to the
// pool's width (with 8-byte reals a few double round-offs, as EXPECT_DOUBLE_EQ allows).
inline double stored_tolerance(double expected) {
  return std::max(4 * std::numeric_limits<double>::epsilon(), kPoolRoundOff) * std::abs(expected);
}

// Tolerance for the solution of a small linear system (conditions below 100) kept in the pool,
// with values up to `size`: its matrix and right-hand side are each rounded to the pool's width,
// and the system's condition amplifies that rounding in the solution.
inline double solve_tolerance(double size, double exact) { return pool_tolerance(size, exact, 100.0); }

}  // namespace solver::testing

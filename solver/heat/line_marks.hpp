// The marks of the fluid lines' starts that the walks over the volume entries' boxes leave, so
// that a line inside several boxes is walked once: one scratch array for the three axes, a line
// of axis d marked with d, cleared once before the walks of all axes rather than before each.
#pragma once

#include <algorithm>
#include <cstdint>

#include "state/array_pools.hpp"

namespace solver::heat {

class LineMarks {
 public:
  explicit LineMarks(PoolView scratch) : mark_(scratch.data()) { std::fill_n(mark_, scratch.size(), PoolReal(0)); }
  // True the first time the line of axis d starting at position p is asked for; marks it.
  // Lines of one axis start at distinct positions, so parallel lines touch distinct marks.
  bool first_visit(std::int64_t p, int d) const {
    if (mark_[p] == PoolReal(d)) return false;
    mark_[p] = PoolReal(d);
    return true;
  }

 private:
  PoolReal* mark_;
};

}  // namespace solver::heat

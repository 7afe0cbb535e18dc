// The velocity divergence of a block's cells for the steps outside the flow step (the heat
// step's expansion term): they name the block and the array for the result, and the flow area
// reads its own arrays for it.
#pragma once

#include <cstdint>

#include "state/array_pools.hpp"

namespace solver::flow {

// CALC_DIVV over block ib's flow arrays into `result`.
void Velocity_Divergence(std::int32_t ib, const PoolView& result);

}  // namespace solver::flow

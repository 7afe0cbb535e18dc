// The velocity divergence of a block's cells: the flow step's body forces start from it and the
// heat step's expansion term of a transient gas reads it.
#pragma once

#include "state/array_pools.hpp"
#include "systems/flow_faces.hpp"

namespace solver {

// Divergence of the face velocities of every interior cell (0 for cells that are neither fluid
// nor porous), open fractions of tri-cells and cut cells counted, into `result`.
void CALC_DIVV(const FlowFaces& v, const PoolView& result);

// Whether a model without mass sources or cut cells takes each row's whole cells in one loop
// across the row (the default) or every cell one by one (false; for the tests' comparison).
void Set_DivergenceRows(bool on);
bool DivergenceRows();

}  // namespace solver

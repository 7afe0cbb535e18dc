// The frame's node temperature of the current block: one absolute temperature (K) per grid node
// from the cell temperatures, the wall table (absolute during a frame) and the element
// temperatures; prescribed element temperatures win, then REGION cells, plates, solid walls
// and plain means. Nodes without a meaningful value (inside insulating solids, in vacuum) get
// the no-value NaN; the frame's maximum is placed on its nearest node.
#pragma once

#include "state/array_pools.hpp"

namespace solver {

// node: output (the th pool array); cell: the cell temperatures relative to the reference.
void Calc_NodeTemp(PoolView node, ConstPoolView cell);

}  // namespace solver

// The copy of the fields across the cyclic (periodic) boundaries of the current block, at
// set-up and after every pass: in each periodic direction the ghost cells on one side take the
// values of the last cells on the other side, and the normal velocity on the low boundary face
// takes the value on the high one. The block is wrapped onto itself; a nested block only along
// an axis that it spans whole (elsewhere its ghost layer holds its neighbours' values).
#pragma once

#include "state/array_pools.hpp"

namespace solver {

void Copy_Cyclic();

// The same rule for one field of the current block: placement 1 cell-centred, 2, 3, 4 the x, y,
// z faces.
void Copy_CyclicField(int placement, PoolView field);

}  // namespace solver

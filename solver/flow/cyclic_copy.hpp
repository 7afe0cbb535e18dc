// The copy of the fields across the cyclic (periodic) boundaries of the current block, after
// every pass.
#pragma once

namespace solver {

void Copy_Cyclic();

}  // namespace solver

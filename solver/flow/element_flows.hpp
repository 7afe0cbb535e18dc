// Flows through the face elements of the current block and the operating points of its fans
// from their fan curves. Called by the run every pass before the flow step.
#pragma once

namespace solver {

void Calc_ElemFlows();

}  // namespace solver

// PLACEHOLDER (flow step not built yet): the services of the flow step that the run calls on
// the current block. The flow area replaces these here.
#pragma once

namespace solver {

struct MainWorkArrays;

void Calc_ElemFlows();
void Copy_Cyclic();
void Solv_Dynamics(MainWorkArrays& work);

}  // namespace solver

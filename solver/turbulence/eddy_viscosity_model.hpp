// The two-equation eddy-viscosity transport model of the current block, without and with wall
// functions.
#pragma once

namespace solver {

struct MainWorkArrays;

void SOLV_TURB_SEC(MainWorkArrays& work);

}  // namespace solver

// The subgrid turbulence model (k equation) of the current block with the wall law.
#pragma once

namespace solver {

struct MainWorkArrays;

void Solv_Turb_SGS(MainWorkArrays& work);

}  // namespace solver

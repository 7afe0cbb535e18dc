// The per-pass update of each block's elements: boundary elements (inflow densities and
// temperatures, Update_BndElems and Calc_ElemRho), thermal elements (Update_ThermElems),
// thermoelectric coolers (Calc_TEC) and the temperature-control iteration of the recirculating
// units (Solv_TC_Alg, model-wide).
#pragma once

namespace solver {

void Update_BndElems();
void Calc_ElemRho();
void Update_ThermElems();
// Largest relative change of a relaxed table-driven heat-source power in this pass, times 0.1.
double HsrcPowerChange();
void Calc_TEC();
void Solv_TC_Alg();  // model-wide

}  // namespace solver

// VENT records per element and block: plate data, resistance model with its curve and
// coefficients, outside conditions and result values. Vent_SetLossCoef sets the coefficients.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct VentStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_VENT;
  ElemField<double> h_VENT, hRes_VENT, cFlt_VENT, kFlt_VENT, turb_VENT, lam_VENT, pOut_VENT, kpp_VENT, thOut_VENT,
      emiss_VENT, massFlow_VENT, volFlow_VENT, heatFlow_VENT, convHeat_VENT, radHeat_VENT, condHeat_VENT, tMin_VENT,
      tMax_VENT, tMean_VENT, pMin_VENT, pMax_VENT, pMean_VENT, dP_VENT, resFactor_VENT;
  ElemField<std::int32_t> iFace_VENT, type_VENT, NpOutTime_VENT, NthOutTime_VENT, NResCurve_VENT;
  ElemField<Logical> isFailedFan_VENT;
  PointTable pOutTime_VENT, thOutTime_VENT, ResCurve_VENT;

  template <typename V>
  void fields(V&& v) {
    v(ID_VENT, -1, kPerElement);
    for (auto* f : {&h_VENT, &hRes_VENT, &cFlt_VENT, &kFlt_VENT, &turb_VENT, &lam_VENT, &pOut_VENT, &kpp_VENT,
                    &thOut_VENT, &emiss_VENT, &massFlow_VENT, &volFlow_VENT, &heatFlow_VENT, &convHeat_VENT,
                    &radHeat_VENT, &condHeat_VENT, &tMin_VENT, &tMax_VENT, &tMean_VENT, &pMin_VENT, &pMax_VENT,
                    &pMean_VENT, &dP_VENT, &resFactor_VENT})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&iFace_VENT, &type_VENT, &NpOutTime_VENT, &NthOutTime_VENT, &NResCurve_VENT})
      v(*f, 0, kPerElement);
    v(isFailedFan_VENT, false, kPerElement);
    for (auto* f : {&pOutTime_VENT, &thOutTime_VENT, &ResCurve_VENT}) v(*f, 0.0, kTable2);
  }
};

VentStore& vents();
void AllocateVents();
// cFlt_VENT and kFlt_VENT of vent n of the current block from its curve at velocity V
// (types 0 and 1 only).
void Vent_SetLossCoef(std::int32_t n, double V);

}  // namespace solver

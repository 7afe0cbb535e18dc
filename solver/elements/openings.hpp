// OPEN records per element and block: outside pressure and temperature tables, sky
// temperature, sub-domain velocities and result values. Read and written directly.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct OpenStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_OPEN, iFace_OPEN;
  ElemField<double> pOut_OPEN, thOut_OPEN, turbOut_OPEN, emiss_OPEN, skyT_OPEN;
  ElemField<Logical> use_skyT_OPEN, sbdFix_OPEN;
  ElemField<double> massFlow_OPEN, volFlow_OPEN, heatFlow_OPEN, convHeat_OPEN, radHeat_OPEN, condHeat_OPEN, velN_OPEN,
      velT1_OPEN, velT2_OPEN, tMin_OPEN, tMax_OPEN, tMean_OPEN, pMin_OPEN, pMax_OPEN, pMean_OPEN, dP_OPEN;
  ElemField<std::int32_t> NpOutTime_OPEN, NthOutTime_OPEN;
  PointTable pOutTime_OPEN, thOutTime_OPEN;

  template <typename V>
  void fields(V&& v) {
    v(ID_OPEN, -1, kPerElement);
    v(iFace_OPEN, 0, kPerElement);
    for (auto* f : {&pOut_OPEN, &thOut_OPEN, &turbOut_OPEN, &emiss_OPEN, &skyT_OPEN}) v(*f, 0.0, kPerElement);
    v(use_skyT_OPEN, false, kPerElement);
    v(sbdFix_OPEN, false, kPerElement);
    for (auto* f : {&massFlow_OPEN, &volFlow_OPEN, &heatFlow_OPEN, &convHeat_OPEN, &radHeat_OPEN, &condHeat_OPEN,
                    &velN_OPEN, &velT1_OPEN, &velT2_OPEN, &tMin_OPEN, &tMax_OPEN, &tMean_OPEN, &pMin_OPEN,
                    &pMax_OPEN, &pMean_OPEN, &dP_OPEN})
      v(*f, 0.0, kPerElement);
    v(NpOutTime_OPEN, 0, kPerElement);
    v(NthOutTime_OPEN, 0, kPerElement);
    v(pOutTime_OPEN, 0.0, kTable2);
    v(thOutTime_OPEN, 0.0, kTable2);
  }
};

OpenStore& opens();
void AllocateOpens();

}  // namespace solver

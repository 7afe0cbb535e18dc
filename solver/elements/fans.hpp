// FAN records per element and block: operating mode, direction, swirl, sensors, fan table,
// outside conditions, gauges and result values. Read and written directly by the readers and
// kernels.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

using Text255 = Text<255>;

struct FanStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_FAN;
  PointTable Table_FAN;
  ElemField<double> velocity_FAN, flowrate_FAN, Tc_FAN, velNorm_FAN, pOut_FAN, thOut_FAN, turbOut_FAN, turb_FAN,
      omega_FAN, cen1_FAN, cen2_FAN, rad_FAN, massFlow_FAN, volFlow_FAN, heatFlow_FAN, convHeat_FAN, radHeat_FAN,
      condHeat_FAN;
  ElemField<std::int32_t> iFace_FAN, Num_p_Q;
  ElemField<double> tMin_FAN, tMax_FAN, tMean_FAN, pMin_FAN, pMax_FAN, pMean_FAN, dP_FAN, iProject_FAN,
      jProject_FAN, kProject_FAN;
  ElemField<Logical> isEncl_FAN, failed_FAN, sbdFix_FAN;
  ElemField<std::int32_t> NpOutTime_FAN, NthOutTime_FAN;
  ElemField<double> area_FAN;
  ElemField<std::int32_t> NGauges_FAN, type_FAN, TypeProbe1_FAN, TypeProbe2_FAN, iProbe1_FAN, iProbe2_FAN;
  ElemArray3<std::int32_t> iGauge_FAN;  // (n, 1..2, ib)
  ElemArray3<Text255> gauges_FAN;       // (n, 1..2, ib)
  ElemField<Text255> NameProbe1_FAN, NameProbe2_FAN;
  PointTable pOutTime_FAN, thOutTime_FAN;

  template <typename V>
  void fields(V&& v) {
    v(ID_FAN, -1, kPerElement);
    v(Table_FAN, 0.0, kTable2);
    for (auto* f : {&velocity_FAN, &flowrate_FAN, &Tc_FAN, &velNorm_FAN, &pOut_FAN, &thOut_FAN, &turbOut_FAN,
                    &turb_FAN, &omega_FAN, &cen1_FAN, &cen2_FAN, &rad_FAN, &massFlow_FAN, &volFlow_FAN,
                    &heatFlow_FAN, &convHeat_FAN, &radHeat_FAN, &condHeat_FAN})
      v(*f, 0.0, kPerElement);
    v(iFace_FAN, 0, kPerElement);
    v(Num_p_Q, 0, kPerElement);
    for (auto* f : {&tMin_FAN, &tMax_FAN, &tMean_FAN, &pMin_FAN, &pMax_FAN, &pMean_FAN, &dP_FAN, &iProject_FAN,
                    &jProject_FAN, &kProject_FAN})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&isEncl_FAN, &failed_FAN, &sbdFix_FAN}) v(*f, false, kPerElement);
    v(NpOutTime_FAN, 0, kPerElement);
    v(NthOutTime_FAN, 0, kPerElement);
    v(area_FAN, 0.0, kPerElement);
    v(NGauges_FAN, 0, kPerElement);
    v(type_FAN, 0, kPerElement);
    v(TypeProbe1_FAN, 1, kPerElement);
    v(TypeProbe2_FAN, 1, kPerElement);
    v(iProbe1_FAN, -1, kPerElement);
    v(iProbe2_FAN, -1, kPerElement);
    v(iGauge_FAN, 0, kPerSide);
    v(gauges_FAN, Text255(), kPerSide);
    v(NameProbe1_FAN, Text255(), kPerElement);
    v(NameProbe2_FAN, Text255(), kPerElement);
    v(pOutTime_FAN, 0.0, kTable2);
    v(thOutTime_FAN, 0.0, kTable2);
  }
};

FanStore& fans();
void AllocateFans();

// Fans on an outer boundary plane of their block that are marked failed, over all blocks.
std::int32_t Failed_EnclosureFanCount();

}  // namespace solver

// PERF records per element and block: thickness, open fraction, conductivities, resistance
// model with its curve and coefficients, and result values. Perf_SetLossCoef sets the
// coefficients from the curve.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct PerfStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_PERF;
  ElemField<Logical> Filter_PERF, onBlockBnd_PERF;
  ElemField<double> h_PERF, lam_PERF, lamEff_PERF, hRes_PERF, kpp_PERF, cFlt_PERF, kFlt_PERF, emiss_PERF;
  ElemField<double> massFlow_PERF, volFlow_PERF, convHeat_PERF, condHeat_PERF, radHeat_PERF, tMin_PERF, tMax_PERF,
      tMean_PERF, pMin_PERF, pMax_PERF, pMean_PERF, dP_PERF;
  ElemField<std::int32_t> iFace_PERF;
  ElemField<double> resFactor_PERF;
  ElemField<std::int32_t> type_PERF, NResCurve_PERF;
  ElemField<Logical> isFailedFan_PERF;
  PointTable ResCurve_PERF;

  template <typename V>
  void fields(V&& v) {
    v(ID_PERF, -1, kPerElement);
    v(Filter_PERF, true, kPerElement);
    v(onBlockBnd_PERF, false, kPerElement);
    for (auto* f : {&h_PERF, &lam_PERF, &lamEff_PERF, &hRes_PERF, &kpp_PERF, &cFlt_PERF, &kFlt_PERF, &emiss_PERF,
                    &massFlow_PERF, &volFlow_PERF, &convHeat_PERF, &condHeat_PERF, &radHeat_PERF, &tMin_PERF,
                    &tMax_PERF, &tMean_PERF, &pMin_PERF, &pMax_PERF, &pMean_PERF, &dP_PERF})
      v(*f, 0.0, kPerElement);
    v(iFace_PERF, 0, kPerElement);
    v(resFactor_PERF, 0.0, kPerElement);
    v(type_PERF, 0, kPerElement);
    v(NResCurve_PERF, 0, kPerElement);
    v(isFailedFan_PERF, false, kPerElement);
    v(ResCurve_PERF, 0.0, kTable2);
  }
};

PerfStore& perfs();
void AllocatePerfs();
// cFlt_PERF and kFlt_PERF of plate n of the current block from its curve at velocity V
// (types 0 and 1 only).
void Perf_SetLossCoef(std::int32_t n, double V);

}  // namespace solver

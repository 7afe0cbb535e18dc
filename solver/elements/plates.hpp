// PLATE records per element and block: kind, thermal resistance, sides' roughness and
// emissivity, in-plane conductivities, temperature table and result values. Read directly.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct PlateStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_PLATE, type_PLATE;
  ElemField<double> hRes_PLATE, T_PLATE;
  ElemArray3<double> rghn_PLATE, emiss_PLATE;  // (n, side, ib)
  ElemField<Logical> nonConj_PLATE, isDisk_PLATE, onBlockBnd_PLATE;
  ElemField<double> h_PLATE, lam_PLATE, lam_PLATE_T1, lam_PLATE_T2, qFlow_PLATE;
  ElemField<double> tMin_PLATE, tMax_PLATE, tMean_PLATE, tMinHi_PLATE, tMaxHi_PLATE, tMeanHi_PLATE, tMinLo_PLATE,
      tMaxLo_PLATE, tMeanLo_PLATE, pMin_PLATE, pMax_PLATE;
  ElemField<std::int32_t> NthInitTime_PLATE;
  PointTable thInitTime_PLATE;
  ElemField<std::int32_t> iFace_PLATE;

  template <typename V>
  void fields(V&& v) {
    v(ID_PLATE, -1, kPerElement);
    v(type_PLATE, 0, kPerElement);
    v(hRes_PLATE, 0.0, kPerElement);
    v(T_PLATE, 0.0, kPerElement);
    v(rghn_PLATE, 0.0, kPerSide);
    v(emiss_PLATE, 0.0, kPerSide);
    v(nonConj_PLATE, true, kPerElement);
    v(isDisk_PLATE, false, kPerElement);
    v(onBlockBnd_PLATE, false, kPerElement);
    for (auto* f : {&h_PLATE, &lam_PLATE, &lam_PLATE_T1, &lam_PLATE_T2, &qFlow_PLATE, &tMin_PLATE, &tMax_PLATE,
                    &tMean_PLATE, &tMinHi_PLATE, &tMaxHi_PLATE, &tMeanHi_PLATE, &tMinLo_PLATE, &tMaxLo_PLATE,
                    &tMeanLo_PLATE, &pMin_PLATE, &pMax_PLATE})
      v(*f, 0.0, kPerElement);
    v(NthInitTime_PLATE, 0, kPerElement);
    v(thInitTime_PLATE, 0.0, kTable2);
    v(iFace_PLATE, 0, kPerElement);
  }
};

PlateStore& plates();
void AllocatePlates();

}  // namespace solver

// Thermoelectric cooler (TEC) records per element and block: module data, derived geometry,
// operating point and the state of the current control. The cooler's body is a SOLID record
// (iSolid_TEC); Tec_FillSolid derives that body's properties for the reader and the model.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct CoolerStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_TEC, NlamTbl_TEC, NElResTbl_TEC, NSeebeckTbl_TEC, type_TEC, iSolid_TEC, NCouples_TEC,
      nrmCold_TEC, iVol_TEC, nFail_TEC, stage_TEC;
  ElemField<double> lenA_TEC, lenB_TEC, h_TEC, Qcold_TEC, GFactor_TEC;
  PointTable lam_TEC;
  ElemField<double> CpC_TEC, rhoC_TEC;
  PointTable ElRes_TEC, Seebeck_TEC;
  ElemField<double> I_TEC, V_TEC, IMax_TEC, Iprev_TEC, TDesired_TEC, Tcold_TEC, Thot_TEC, QPeltCold_TEC,
      QPeltHot_TEC, QJoule_TEC, emiss_TEC, area_TEC, vol_TEC, fill_TEC;
  ElemArray3<double> fitCoef_TEC, startI_TEC, startT_TEC;  // (k = 1..4, n, ib)

  template <typename V>
  void fields(V&& v) {
    v(ID_TEC, -1, kPerElement);
    for (auto* f : {&NlamTbl_TEC, &NElResTbl_TEC, &NSeebeckTbl_TEC, &type_TEC, &iSolid_TEC, &NCouples_TEC,
                    &nrmCold_TEC, &iVol_TEC, &nFail_TEC, &stage_TEC})
      v(*f, 0, kPerElement);
    for (auto* f : {&lenA_TEC, &lenB_TEC, &h_TEC, &Qcold_TEC, &GFactor_TEC}) v(*f, 0.0, kPerElement);
    v(lam_TEC, 0.0, kTable2);
    v(CpC_TEC, 0.0, kPerElement);
    v(rhoC_TEC, 0.0, kPerElement);
    v(ElRes_TEC, 0.0, kTable2);
    v(Seebeck_TEC, 0.0, kTable2);
    for (auto* f : {&I_TEC, &V_TEC, &IMax_TEC, &Iprev_TEC, &TDesired_TEC, &Tcold_TEC, &Thot_TEC, &QPeltCold_TEC,
                    &QPeltHot_TEC, &QJoule_TEC, &emiss_TEC, &area_TEC, &vol_TEC, &fill_TEC})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&fitCoef_TEC, &startI_TEC, &startT_TEC}) v(*f, 0.0, std::array<long, 3>{4, kElem, kBlock});
  }
};

CoolerStore& coolers();

void AllocateTECs();

// In-plane conductivity of a cooler body: the thermoelement (side w, conductivity lam) and the
// gap (pitch p - w, filled with the medium of conductivity lamFluid) in series across the pitch.
double Tec_InPlaneLam(double lam, double lamFluid, double w, double p);
// Conductivities of cooler n of block ib at thermoelement conductivity lam: normal kn = f lam
// along the cold-face axis, in-plane kt on the other two, written to its SOLID record.
void Tec_SetSolidLam(std::int32_t n, std::int32_t ib, double lam);
// For the reader: the derived geometry (lenA, lenB, h, area, vol, fill) from the cooler's box
// of cells (i1..i2, j1..j2, k1..k2) of block ib, and its SOLID body (type, links, properties)
// with the medium conductivity at T_level.
void Tec_Setup(std::int32_t n, std::int32_t ib, std::int32_t i1, std::int32_t i2, std::int32_t j1, std::int32_t j2,
               std::int32_t k1, std::int32_t k2);

}  // namespace solver

// POROUS records: porous bodies and heat-sink bodies per element and block, with their
// resistance model, property tables and pin data. AllocatePorouss creates them; GetLamPorous,
// Porous_Density, Porous_Cp, Porous_MaxLam and Porous_SetResistance serve the solver.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct PorousStore {
  KindSizes sizes;

  ElemField<std::int32_t> id_POROUS;
  ElemField<Logical> nonConj_POROUS, isLamTbl_POROUS;
  ElemField<std::int32_t> type_POROUS, resType_POROUS, numPinsW_POROUS, numPinsL_POROUS, basePos_POROUS, dir_POROUS,
      finDir_POROUS, iVol_POROUS;
  ElemField<double> mu_POROUS, muC_POROUS, lamEff_POROUS_X, lamEff_POROUS_Y, lamEff_POROUS_Z, lam_POROUS_X,
      lam_POROUS_Y, lam_POROUS_Z, kpp_POROUS;
  PointTable rhoTbl_POROUS, CTbl_POROUS;
  ElemField<double> thick_POROUS, cFlt_POROUS, kFlt_POROUS, T_POROUS, emiss_POROUS, res_POROUS, resFactor_POROUS;
  ElemField<double> TMin_POROUS, TMax_POROUS, TAvg_POROUS, TsMin_POROUS, TsMax_POROUS, TsAvg_POROUS, TnMin_POROUS,
      TnMax_POROUS;
  ElemField<double> sizePinsW_POROUS, sizePinsL_POROUS, offPinsW_POROUS, offPinsL_POROUS, hExch_POROUS,
      TExch_POROUS;
  ElemField<std::int32_t> NthInitTime_POROUS, NResCurve_POROUS, NlamTbl_POROUS, NrhoTbl_POROUS, NCTbl_POROUS;
  PointTable thInitTime_POROUS, ResCurve_POROUS;
  PointTable lamTbl_POROUS;  // three columns: temperature, matrix conductivity, effective conductivity

  template <typename V>
  void fields(V&& v) {
    v(id_POROUS, -1, kPerElement);
    v(nonConj_POROUS, true, kPerElement);
    v(isLamTbl_POROUS, false, kPerElement);
    v(type_POROUS, 2, kPerElement);
    v(resType_POROUS, 2, kPerElement);
    for (auto* f : {&numPinsW_POROUS, &numPinsL_POROUS, &basePos_POROUS}) v(*f, 0, kPerElement);
    v(dir_POROUS, 1, kPerElement);
    v(finDir_POROUS, 1, kPerElement);
    v(iVol_POROUS, 0, kPerElement);
    for (auto* f : {&mu_POROUS, &muC_POROUS, &lamEff_POROUS_X, &lamEff_POROUS_Y, &lamEff_POROUS_Z, &lam_POROUS_X,
                    &lam_POROUS_Y, &lam_POROUS_Z, &kpp_POROUS})
      v(*f, 0.0, kPerElement);
    v(rhoTbl_POROUS, 0.0, kTable2);
    v(CTbl_POROUS, 0.0, kTable2);
    for (auto* f : {&thick_POROUS, &cFlt_POROUS, &kFlt_POROUS, &T_POROUS, &emiss_POROUS, &res_POROUS,
                    &resFactor_POROUS, &TMin_POROUS, &TMax_POROUS, &TAvg_POROUS, &TsMin_POROUS, &TsMax_POROUS,
                    &TsAvg_POROUS, &TnMin_POROUS, &TnMax_POROUS, &sizePinsW_POROUS, &sizePinsL_POROUS,
                    &offPinsW_POROUS, &offPinsL_POROUS, &hExch_POROUS, &TExch_POROUS})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&NthInitTime_POROUS, &NResCurve_POROUS, &NlamTbl_POROUS, &NrhoTbl_POROUS, &NCTbl_POROUS})
      v(*f, 0, kPerElement);
    v(thInitTime_POROUS, 0.0, kTable2);
    v(ResCurve_POROUS, 0.0, kTable2);
    v(lamTbl_POROUS, 0.0, kTable3);
  }
};

PorousStore& porous();

void AllocatePorouss();
// Conductivity of body n of the current block along dir at T (relative to T_level).
double GetLamPorous(std::int32_t n, std::int32_t dir, double T);
double Porous_Density(std::int32_t n, double T);
double Porous_Cp(std::int32_t n, double T);
// Largest conductivity body n can take; 0 for a tabulated body with an empty table.
double Porous_MaxLam(std::int32_t n);
// cFlt_POROUS and kFlt_POROUS of body n from its pressure-drop curve at velocity V.
void Porous_SetResistance(std::int32_t n, double V);

}  // namespace solver

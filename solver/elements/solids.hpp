// SOLID records: every solid body of every block (SOLID and PCM entries, thermoelectric-cooler
// and compact-model bodies, hybrid whole cells, zonal copies), indexed (n, ib). AllocateSolids
// creates them; GetLamSolid, Solid_MaxLam, Solid_Cp and Solid_Density answer the properties.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct SolidStore {
  KindSizes sizes;

  ElemField<std::int32_t> id_SOLID, twin_SOLID, type_SOLID, idTec_SOLID, iVol_SOLID, idDelphi_SOLID, resType_SOLID,
      resPos_SOLID, linkId;
  ElemField<Logical> nonConj_SOLID, hasMsrc_SOLID, isLamTbl_SOLID, inComposite;
  ElemField<double> vol_SOLID, area_SOLID, lam_SOLID_X, lam_SOLID_Y, lam_SOLID_Z;
  PointTable rhoTbl_SOLID, CTbl_SOLID;
  ElemField<double> qFlow_SOLID, T_SOLID, emiss_SOLID, hRes_SOLID, thLiq_SOLID, frLiq_SOLID, res_SOLID;
  ElemField<std::int32_t> NthInitTime_SOLID, NlamTbl_SOLID, NrhoTbl_SOLID, NCTbl_SOLID;
  ElemField<double> TMin_SOLID, TMax_SOLID, TAvg_SOLID, TsMin_SOLID, TsMax_SOLID, TsAvg_SOLID, TnMin_SOLID,
      TnMax_SOLID;
  ElemField<double> Rb_SOLID, Rc_SOLID;
  ElemArray3<double> RsA_SOLID;  // (n, ib, d)
  ElemField<double> resArea_SOLID, resTj_SOLID, resTs_SOLID, resTb_SOLID, resQc_SOLID, resQb_SOLID;
  PointTable thInitTime_SOLID, lamTbl_SOLID;
  ElemField<double> TSolidus_PCM, TLiquidus_PCM, LatentHeat_PCM;

  template <typename V>
  void fields(V&& v) {
    v(id_SOLID, -1, kPerElement);
    v(twin_SOLID, 0, kPerElement);
    v(type_SOLID, 0, kPerElement);
    v(idTec_SOLID, 0, kPerElement);
    v(iVol_SOLID, 0, kPerElement);
    v(idDelphi_SOLID, 0, kPerElement);
    v(resType_SOLID, -1, kPerElement);
    v(resPos_SOLID, -1, kPerElement);
    v(linkId, -1, kPerElement);
    v(nonConj_SOLID, true, kPerElement);
    v(hasMsrc_SOLID, false, kPerElement);
    v(isLamTbl_SOLID, false, kPerElement);
    v(inComposite, false, kPerElement);
    for (auto* f : {&vol_SOLID, &area_SOLID, &lam_SOLID_X, &lam_SOLID_Y, &lam_SOLID_Z}) v(*f, 0.0, kPerElement);
    v(rhoTbl_SOLID, 0.0, kTable2);
    v(CTbl_SOLID, 0.0, kTable2);
    for (auto* f : {&qFlow_SOLID, &T_SOLID, &emiss_SOLID, &hRes_SOLID, &thLiq_SOLID, &frLiq_SOLID, &res_SOLID})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&NthInitTime_SOLID, &NlamTbl_SOLID, &NrhoTbl_SOLID, &NCTbl_SOLID}) v(*f, 0, kPerElement);
    for (auto* f : {&TMin_SOLID, &TMax_SOLID, &TAvg_SOLID, &TsMin_SOLID, &TsMax_SOLID, &TsAvg_SOLID, &TnMin_SOLID,
                    &TnMax_SOLID, &Rb_SOLID, &Rc_SOLID})
      v(*f, 0.0, kPerElement);
    v(RsA_SOLID, 0.0, std::array<long, 3>{kElem, kBlock, 3});
    for (auto* f : {&resArea_SOLID, &resTj_SOLID, &resTs_SOLID, &resTb_SOLID, &resQc_SOLID, &resQb_SOLID})
      v(*f, 0.0, kPerElement);
    v(thInitTime_SOLID, 0.0, kTable2);
    v(lamTbl_SOLID, 0.0, kTable2);
    for (auto* f : {&TSolidus_PCM, &TLiquidus_PCM, &LatentHeat_PCM}) v(*f, 0.0, kPerElement);
  }
};

SolidStore& solids();

// Low 16 bits of the type word: the solid type; bits 29, 30, 31 mark zero conductivity in x, y, z.
inline std::int32_t Solid_TypeOf(std::int32_t typeWord) { return typeWord & 0xFFFF; }
inline constexpr std::int32_t kSolidZeroLamX = 1 << 29;
inline constexpr std::int32_t kSolidZeroLamY = 1 << 30;
inline constexpr std::int32_t kSolidZeroLamZ = static_cast<std::int32_t>(0x80000000u);
// The zero-conductivity bit of axis dir (1 x, 2 y, 3 z).
constexpr std::int32_t Solid_ZeroLamBit(int dir) {
  return dir == 1 ? kSolidZeroLamX : dir == 2 ? kSolidZeroLamY : kSolidZeroLamZ;
}

void AllocateSolids();
// For the reader: the equivalent conductivity of a resistor body, set along all three axes:
// 1000 x min(1, L / (A x max(min(Rb, Rc), 1e-10))) with L the body's extent along the resistor
// axis, A the area of its face normal to that axis and Rb, Rc the entered resistances.
double Resistor_BodyLam(double L, double A, double Rb, double Rc);
// Conductivity of solid n of the current block along dir (1 x, 2 y, 3 z) at T (relative to T_level).
double GetLamSolid(std::int32_t n, std::int32_t dir, double T);
// Largest conductivity solid n can take; 0 for a tabulated solid with an empty table.
double Solid_MaxLam(std::int32_t n);
// Specific heat at T (relative), latent heat of a phase-change solid spread over its melting range.
double Solid_Cp(std::int32_t n, double T);
double Solid_Density(std::int32_t n, double T);

}  // namespace solver

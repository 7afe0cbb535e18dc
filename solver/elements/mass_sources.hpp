// Mass source (MSRC) records per element and block: rate, direction, delivered temperature,
// inlets and supply-temperature law, result values; the specific-heat and density accessors
// and the three face functions of faces whose code word is of kind 10.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct MassSourceStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_MSRC, Side_MSRC;
  ElemField<double> Mass_Rate_MSRC, VolFlow_MSRC, MassFlux_MSRC, iProject_MSRC, jProject_MSRC, kProject_MSRC, T_MSRC,
      turbOut_MSRC;
  ElemField<std::int32_t> NthOutTime_MSRC;
  PointTable thOut_MSRC;
  ElemField<double> MassFlow_MSRC, QTotal_MSRC, QConv_MSRC, QRad_MSRC, QCond_MSRC, rho_MSRC, Q_MSRC, TMin_MSRC,
      TMax_MSRC, TFace_MSRC, PMin_MSRC, PMax_MSRC, PAvg_MSRC, Area_MSRC;
  ElemField<std::int32_t> iFace_MSRC, iRegion_MSRC, NInlet_MSRC;
  StoreArray<std::int32_t, 4> InletRef_MSRC;  // (n, 1: slot | 2: block, inlet 1..maxTbl, ib)
  ElemArray3<Text<256>> InletName_MSRC;       // (n, inlet 1..maxTbl, ib)
  ElemField<double> T_return_MSRC, T_supply_MSRC, slope_MSRC, TControl_MSRC;
  ElemField<Logical> Control_MSRC;
  ElemField<double> Hsup_MSRC;  // enthalpy flow of a supply, Cp_ref x rate x outflow temperature, W

  template <typename V>
  void fields(V&& v) {
    v(ID_MSRC, -1, kPerElement);
    v(Side_MSRC, 0, kPerElement);
    for (auto* f : {&Mass_Rate_MSRC, &VolFlow_MSRC, &MassFlux_MSRC, &iProject_MSRC, &jProject_MSRC, &kProject_MSRC,
                    &T_MSRC, &turbOut_MSRC})
      v(*f, 0.0, kPerElement);
    v(NthOutTime_MSRC, 0, kPerElement);
    v(thOut_MSRC, 0.0, kTable2);
    for (auto* f : {&MassFlow_MSRC, &QTotal_MSRC, &QConv_MSRC, &QRad_MSRC, &QCond_MSRC, &rho_MSRC, &Q_MSRC,
                    &TMin_MSRC, &TMax_MSRC, &TFace_MSRC, &PMin_MSRC, &PMax_MSRC, &PAvg_MSRC, &Area_MSRC})
      v(*f, 0.0, kPerElement);
    for (auto* f : {&iFace_MSRC, &iRegion_MSRC, &NInlet_MSRC}) v(*f, 0, kPerElement);
    v(InletRef_MSRC, 0, kTable2);
    v(InletName_MSRC, Text<256>(), std::array<long, 3>{kElem, kPoints, kBlock});
    for (auto* f : {&T_return_MSRC, &T_supply_MSRC, &slope_MSRC, &TControl_MSRC}) v(*f, 0.0, kPerElement);
    v(Control_MSRC, false, kPerElement);
    v(Hsup_MSRC, 0.0, kPerElement);
  }
};

MassSourceStore& mass_sources();

void AllocateMSRCs();
double Msrc_Cp(std::int32_t n);
// Density of mass source n of block ib at its outflow temperature and zero gauge pressure, on
// the levels in force: a gas by its law at the outflow temperature, a tabulated fluid or water
// at the reference temperature; the medium of the source's REGION when it lies in one.
double MassSource_OutflowDensity(std::int32_t n, std::int32_t ib);
// The same, stored as the source's density.
double Msrc_SetDensity(std::int32_t n, std::int32_t ib);
// The heat supply n of block ib adds to the air its inlets took, Cp x rate x (outflow - return
// temperature), the return as the thermal-control step last read it; 0 for a source that
// supplies no unit's air back (an extract, or a supply without inlets).
double MassSource_LawHeat(std::int32_t n, std::int32_t ib);
// Face functions over a face code word of the current block (kind 10: a mass-source face).
double MSRC_FaceMask(double value, std::int32_t code, std::int32_t side);
double MSRC_FaceValue(double value, std::int32_t code, std::int32_t side);
double MSRC_UpwindValue(std::int32_t code, double flux, double valuePos, double valueNeg);

}  // namespace solver

// Heat source (HSRC) records per element and block: box, power type, sensors, power table and
// Joule-heat data. AllocateHSRCs creates them; Hsrc_Average and Hsrc_Power serve the
// thermal-element update.
#pragma once

#include <cstdint>
#include <span>

#include "state/kind_allocator.hpp"

namespace solver {

using Text256 = Text<256>;

struct HeatSourceStore {
  KindSizes sizes;

  ElemField<std::int32_t> id_HSRC, iMin_HSRC, iMax_HSRC, jMin_HSRC, jMax_HSRC, kMin_HSRC, kMax_HSRC, type_HSRC,
      TypeProbe1_HSRC, TypeProbe2_HSRC, iProbe1_HSRC, iProbe2_HSRC, linkId, twin_HSRC;
  ElemField<double> Power_HSRC, Q_HSRC, size_HSRC, Tc_HSRC, qSpec_HSRC, Tavg_HSRC, Current_HSRC, Resist_HSRC,
      Coeff_HSRC, Tref_HSRC, Tbeg_HSRC, Tend_HSRC, curFac_HSRC;
  ElemField<Logical> isPlane_HSRC, inComposite;
  ElemField<std::int32_t> NPowerTbl_HSRC;
  PointTable PowerTbl_HSRC;
  ElemField<Text256> name_HSRC, vuzName_HSRC, NameProbe1_HSRC, NameProbe2_HSRC;

  template <typename V>
  void fields(V&& v) {
    v(id_HSRC, -1, kPerElement);
    for (auto* f : {&iMin_HSRC, &iMax_HSRC, &jMin_HSRC, &jMax_HSRC, &kMin_HSRC, &kMax_HSRC}) v(*f, 0, kPerElement);
    for (auto* f : {&type_HSRC, &TypeProbe1_HSRC, &TypeProbe2_HSRC}) v(*f, 1, kPerElement);
    for (auto* f : {&iProbe1_HSRC, &iProbe2_HSRC, &linkId}) v(*f, -1, kPerElement);
    v(twin_HSRC, 0, kPerElement);
    for (auto* f : {&Power_HSRC, &Q_HSRC, &size_HSRC, &Tc_HSRC, &qSpec_HSRC, &Tavg_HSRC, &Current_HSRC, &Resist_HSRC,
                    &Coeff_HSRC, &Tref_HSRC, &Tbeg_HSRC, &Tend_HSRC, &curFac_HSRC})
      v(*f, 0.0, kPerElement);
    v(isPlane_HSRC, false, kPerElement);
    v(inComposite, false, kPerElement);
    v(NPowerTbl_HSRC, 0, kPerElement);
    v(PowerTbl_HSRC, 0.0, kTable2);
    for (auto* f : {&name_HSRC, &vuzName_HSRC, &NameProbe1_HSRC, &NameProbe2_HSRC})
      v(*f, Text256::unset(), kPerElement);
  }
};

HeatSourceStore& heat_sources();

void AllocateHSRCs();
// Volume-weighted mean of the cell field F (0..Ni+1, 0..Nj+1, 0..Nk+1, i fastest) over every
// heat source of the current block, into Tavg_HSRC; a source without cells keeps its value.
void Hsrc_Average(std::span<const double> F);
// For the reader, once the face-index box of source n of block ib is stored: isPlane_HSRC (the
// first pair of equal bounds, i then j then k, makes a plane), size_HSRC (the plane's area or the
// box's volume) and curFac_HSRC = d^2 / size^2 with d the extent along the current's direction
// (1 x, 2 y, any other z). A plane source is also flagged inComposite and counted in its block's
// NInComposite (it is never a component of its own).
void Hsrc_SetGeometry(std::int32_t n, std::int32_t ib, std::int32_t currDir);
// Specific Joule power of source n of block ib into Power_HSRC(n, ib).
void Hsrc_Power(std::int32_t n, std::int32_t ib);

}  // namespace solver

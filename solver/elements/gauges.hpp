// HOLE (gauge) records per element and block: the flows, heat flows, temperatures and
// pressures measured through the gauge's faces.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct HoleStore {
  KindSizes sizes;

  ElemField<std::int32_t> ID_HOLE, iFace_HOLE;
  ElemField<double> q_rate, q_vol, q_full, q_conv, q_rad, q_cond, T_min, T_max, T_avr, T_bulk, p_min, p_max, p_avr,
      p_Drop;

  template <typename V>
  void fields(V&& v) {
    v(ID_HOLE, -1, kPerElement);
    v(iFace_HOLE, 0, kPerElement);
    for (auto* f : {&q_rate, &q_vol, &q_full, &q_conv, &q_rad, &q_cond, &T_min, &T_max, &T_avr, &T_bulk, &p_min,
                    &p_max, &p_avr, &p_Drop})
      v(*f, 0.0, kPerElement);
  }
};

HoleStore& holes();
void AllocateHoles();

// Result statistics of symmetry and cyclic planes (same five fields for both kinds).
struct SymmStore {
  KindSizes sizes;
  ElemField<double> TMin_SYMM, TMax_SYMM, TAvg_SYMM, PMin_SYMM, PMax_SYMM;

  template <typename V>
  void fields(V&& v) {
    for (auto* f : {&TMin_SYMM, &TMax_SYMM, &TAvg_SYMM, &PMin_SYMM, &PMax_SYMM}) v(*f, 0.0, kPerElement);
  }
};

struct CyclicStore {
  KindSizes sizes;
  ElemField<double> TMin_CYCLIC, TMax_CYCLIC, TAvg_CYCLIC, PMin_CYCLIC, PMax_CYCLIC;
  // Periodic flags per axis (x, y, z) and the heat system's coupling planes, created by the cell
  // marking when it marks the first CYCLIC plane of an axis (block 1 only).
  bool periodicX = false, periodicY = false, periodicZ = false;
  StoreArray<double, 3> CyclicCoefX;  // (2, 0..Nj+1, 0..Nk+1)
  StoreArray<double, 3> CyclicCoefY;  // (2, 0..Ni+1, 0..Nk+1)
  StoreArray<double, 3> CyclicCoefZ;  // (2, 0..Ni+1, 0..Nj+1)

  template <typename V>
  void fields(V&& v) {
    for (auto* f : {&TMin_CYCLIC, &TMax_CYCLIC, &TAvg_CYCLIC, &PMin_CYCLIC, &PMax_CYCLIC}) v(*f, 0.0, kPerElement);
  }
};

SymmStore& symms();
CyclicStore& cyclics();
void AllocateSymms();
void AllocateCyclics();

}  // namespace solver

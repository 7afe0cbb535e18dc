// WALL records per element and block: boundary-condition kind and value, heat transfer
// resistance table by temperature or time, radiation switch and result values. Wall_Prop
// looks up the resistance.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

struct WallStore {
  KindSizes sizes;
  // Index of the last wall of block 1 read from the elements file; the walls a sub-domain run
  // creates on its enclosure come after it.
  std::int32_t LastFileWall = 0;

  ElemField<std::int32_t> ID_WALL, type_WALL;
  ElemField<double> Value_WALL, emiss_WALL, TMin_WALL, TMax_WALL, TAvg_WALL, PMin_WALL, PMax_WALL, Area_WALL;
  ElemField<std::int32_t> depType_WALL;
  ElemField<Logical> radToAmb_WALL;
  ElemField<std::int32_t> Nalfa_WALL;
  PointTable alfa_WALL;
  ElemField<std::int32_t> NhcndTime_WALL;
  PointTable hcndTime_WALL;
  ElemField<std::int32_t> iFace_WALL;

  template <typename V>
  void fields(V&& v) {
    v(ID_WALL, -1, kPerElement);
    v(type_WALL, 0, kPerElement);
    for (auto* f : {&Value_WALL, &emiss_WALL, &TMin_WALL, &TMax_WALL, &TAvg_WALL, &PMin_WALL, &PMax_WALL, &Area_WALL})
      v(*f, 0.0, kPerElement);
    v(depType_WALL, 0, kPerElement);
    v(radToAmb_WALL, false, kPerElement);
    v(Nalfa_WALL, 0, kPerElement);
    v(alfa_WALL, 0.0, kTable2);
    v(NhcndTime_WALL, 0, kPerElement);
    v(hcndTime_WALL, 0.0, kTable2);
    v(iFace_WALL, 0, kPerElement);
  }
};

WallStore& walls();
void AllocateWalls();
// Heat transfer resistance 1/alfa (m2 K/W) of wall n of block ib at temperature T (relative to
// T_level), or at modelTime when the wall's table depends on time.
double Wall_Prop(double T, std::int32_t n, std::int32_t ib, double modelTime);
// The same at the run's current model time.
double Wall_Prop(double T, std::int32_t n, std::int32_t ib);

}  // namespace solver

// Arbitrary-property records: the property sets that the modeller attaches to imported
// shapes, whose cells reach the solver as hybrid cells. The element input's Read_ArbProps
// (get_Elms, after the probes) fills them and hands their properties to the hybrid cells and
// their one-cell solids; the thermal-element update shares each record's Power among its cells
// by volume.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace solver {

using PairTable = std::vector<std::pair<double, double>>;  // (argument, value) in file order

struct ArbPropRecord {
  std::int32_t ID = 0, type = 0;
  double lamX = 0, lamY = 0, lamZ = 0;
  bool isLamTbl = false;
  PairTable lamTbl, rhoTbl, CTbl;
  double emiss = 0, hRes = 0, thLiq = 0, frLiq = 0;
  PairTable thInitTbl;
  double T0 = 0;  // temperature of the first initial-temperature pair
  std::int32_t resType = 0, resPos = 0;
  double Rb = 0, Rc = 0, Rs = 0;
  double Power = 0;   // W
  double Volume = 0;  // m3, sum of the volumes of the record's hybrid cells
};

std::vector<ArbPropRecord>& arb_props();

}  // namespace solver

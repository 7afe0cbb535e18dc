// Compact thermal model (DELPHI) records, one per package and block: the six-node layout as
// boxes, the resistor network, the junction power table and the face accumulators through
// which the heat kernels hand their face couplings to the network.
#pragma once

#include <cstdint>
#include <vector>

#include "elements/box.hpp"
#include "state/kind_allocator.hpp"

namespace solver {

struct DelphiNode {
  Text<180> name;
  std::int32_t nBoxes = 0;
  std::vector<Box> boxes;
};

struct DelphiRes {
  std::int32_t nodeA = 0, nodeB = 0;
  double R = 0;  // K/W
};

struct DelphiRecord {
  Text<180> name_DELPHI, idJex_DELPHI;
  std::int32_t nNodes_DELPHI = 0, nRes_DELPHI = 0;
  std::int32_t id_DELPHI = 0, linkId_DELPHI = 0;
  std::int32_t i1_DELPHI = 0, i2_DELPHI = 0, j1_DELPHI = 0, j2_DELPHI = 0, k1_DELPHI = 0, k2_DELPHI = 0;
  std::int32_t dir_DELPHI = 0, junction_DELPHI = 0, npq_DELPHI = 0;
  double power_DELPHI = 0;                 // W
  StoreArray<double, 2> G_DELPHI;          // (nNodes, nNodes)
  std::vector<double> rhs_DELPHI, work1_DELPHI, work2_DELPHI;  // nNodes each (index 0 = node 1)
  StoreArray<double, 2> qTbl_DELPHI;       // (npq, 2): model time, junction power
  StoreArray<double, 4> faceX_DELPHI;      // (2, j1..j2, k1..k2, 3)
  StoreArray<double, 4> faceY_DELPHI;      // (2, k1..k2, i1..i2, 3)
  StoreArray<double, 4> faceZ_DELPHI;      // (2, i1..i2, j1..j2, 3)
  Logical setup_DELPHI;
  std::vector<DelphiNode> nodes_DELPHI;    // nNodes (index 0 = node 1)
  std::vector<DelphiRes> res_DELPHI;       // nRes
};

struct DelphiStore {
  KindSizes sizes;
  ElemField<DelphiRecord> records;  // (n, ib)

  template <typename V>
  void fields(V&& v) {
    v(records, DelphiRecord{}, kPerElement);
  }
  DelphiRecord& operator()(std::int32_t n, std::int32_t ib) { return records(n, ib); }
};

DelphiStore& delphi();

void AllocateDelphi();
// Adds a1..a3 to the accumulators of package n of block ib on the face with signed outward axis
// dir at cell (i, j, k); returns the new first value. dir of magnitude other than 1, 2 is z.
double Delphi_AddFlux(std::int32_t ib, std::int32_t n, std::int32_t dir, std::int32_t i, std::int32_t j,
                      std::int32_t k, double a1, double a2, double a3);

// For the reader: creates the record's arrays from its counts and index box (nNodes 6, the
// resistor list, the power table, the network vectors, zeroed face accumulators); ends the run
// with the not-enough-RAM stop on failure.
void Delphi_CreateArrays(DelphiRecord& rec);
// For the reader: builds the six nodes of model type 1 on the package box of block ib.
void Delphi_BuildNodes(DelphiRecord& rec, std::int32_t ib);

}  // namespace solver

// PLACEHOLDER (element store not built yet): the allocators the start-up calls in their fixed
// order, the residual table, the probe table, the volume and face element lists and the
// region lookup. The element-store area replaces each and deletes its entry here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/offset_vector.hpp"

namespace solver {

void AllocateSolids();
void AllocateVSolids();
void AllocateDelphi();
void AllocatePorouss();
void AllocateTECs();
void AllocatePlates();
void AllocatePerfs();
void AllocateFans();
void AllocateOpens();
void AllocateVents();
void AllocateWalls();
void AllocateHSRCs();
void AllocateMSRCs();
void AllocateSbdouts();
void AllocateRegions();
void AllocateHoles();
void AllocateSymms();
void AllocateCyclics();
void AllocateTricells();
void AllocateProbes();
void AllocateControl();
void AllocateSurfaces();
void AllocateVolElems();
void AllocateFaceElems();
void AllocateTriElems();

void Calc_ModelBox();
void Setup_Regions();  // current block
// First REGION of the current block whose box holds the cell, 0 for none.
std::int32_t Find_Region(int i, int j, int k);

// Residual table: per block, row (1, 2) and equation (1..6 = p, u, v, w, T, k) the normalised
// largest residual of the pass and its cell.
struct ResidEntry {
  double value = 0.0;
  std::int32_t i = 0, j = 0, k = 0;
};
struct ResidTable {
  BlockTable<std::array<std::array<ResidEntry, 6>, 2>> rows;
  ResidEntry& at(int equation, int row, std::int32_t ib) { return rows[ib][row - 1][equation - 1]; }
};
ResidTable& resid_table();

// Probe table, probe 1..NProbes at [n - 1].
struct ProbeRecord {
  std::int32_t id = 0;
  std::string name;
  std::int32_t vars = 0;          // bit 0 temperature, bit 1 pressure, bit 2 speed
  std::int32_t block = 0;
  std::int32_t i = 0, j = 0, k = 0;     // cell holding the point
  std::int32_t fi = 0, fj = 0, fk = 0;  // nearer face index per axis
  std::int32_t wall = 0;          // bit 0 no velocity; bits 18..23 wall faces
  double T = 0.0, P = 0.0, V = 0.0;
};
std::vector<ProbeRecord>& probe_table();

// Volume and face element lists of a block (entry 1 of the volume list is the block itself).
struct VolElemEntry {
  std::int32_t kind = 0, number = 0;
  std::int32_t i1 = 0, i2 = 0, j1 = 0, j2 = 0, k1 = 0, k2 = 0;
  std::string name;
};
struct FaceElemEntry {
  std::int32_t kind = 0, number = 0;
  std::int32_t dir = 0, p = 0;  // normal direction code (1..3, signed) and face position
  std::int32_t b1 = 0, e1 = 0, b2 = 0, e2 = 0;  // ranges along the next two axes in cyclic order
  std::string name;
};
VolElemEntry Vol_Elem(std::int32_t ib, std::int32_t e);
FaceElemEntry Face_Elem(std::int32_t ib, std::int32_t e);
std::int32_t Vol_ElemCount(std::int32_t ib);
std::int32_t Face_ElemCount(std::int32_t ib);

}  // namespace solver

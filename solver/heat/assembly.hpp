// Assembly of the heat system of every active block: clearing, the fluid and solid drivers
// with the per-cell pseudo time step and scale, the cell storage terms with the division by
// heat capacity, and the symmetric volume form of the ICCG and multigrid paths.
#pragma once

#include <cstdint>

#include "state/array_pools.hpp"

namespace solver::heat {

// The heat capacity per volume that divides a cell's row (fluid: the medium's specific heat;
// conducting solid: Cp x density; porous: the medium's Cp); false for held cells.
bool Capacity_Factor(int i, int j, int k, double& H);
// The same for many cells of the current block, its arrays and the medium's heat read once.
class CapacityFactors {
 public:
  CapacityFactors();
  bool at(int i, int j, int k, double& H) const;
  // The same at position p of the block's arrays.
  bool at(std::int64_t p, double& H) const;

 private:
  std::int32_t ib_;
  FieldView<const std::int32_t> cell_;
  ConstPoolView th_;
  double cp_;
};

void Assemble_Heat();
// Whether rows of plain fluid cells take their cell terms (the gas's steps and scale, and in a
// steady run the storage terms and the capacity division) row by row: on unless a test turns it
// off to compare with the cell by cell path.
void Set_FluidCellRows(bool on);
// Rows of the current block times cell volume times heat capacity (the symmetric form).
void Scale_HeatRows();
// RHS_bb of the current block times cell volume times heat capacity.
void Scale_HeatRhs();
// True when the current block's scaled matrix is symmetric to 2e-14 (relative); otherwise the
// first asymmetric pair goes to the diagnostics file.
bool Check_HeatSymmetry();

}  // namespace solver::heat

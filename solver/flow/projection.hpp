// The projection stage of the flow step (projection method): one pressure-correction equation
// over all active blocks from their mass imbalance, balanced in closed regions, solved (REGION
// groups on their own), levelled, added to the pressure and applied to the face velocities.
// Run by the flow step of the last zonal grid block (block 1 without one) at the end of every
// predictor pass.
#pragma once

#include <vector>

#include "flow/flow_arrays.hpp"

namespace solver::flow {

void Run_Projection();

// The parts of the stage, for the current block (exposed for tests).
void Balance_ClosedRegions(const BlockArrays& A);
// Reference values of the closed regions' corrections, taken once over all blocks before any
// block is shifted: region 1 at the pressure reference cell of a sealed enclosure, every other
// region at its first fluid cell (blocks in order, then k, j, i). flag[n] says whether region n
// is shifted.
struct RegionLevels {
  std::vector<double> ref;
  std::vector<char> flag;
};
void Collect_RegionLevels(RegionLevels& levels);
void UPDATEPROJECT(const BlockArrays& A, const RegionLevels& levels);
void Store_ProjAccel(const BlockArrays& A);
void Zonal_MatchFaceFlux(const BlockArrays& A);
void Zonal_CorrectFaces(const BlockArrays& A);
// The pressure of the interface ghost cells of a nested block (block 2 and up), interpolated
// from the neighbour's pressure over the neighbour's cell plane next to the interface.
void Zonal_InterpGhostP(const BlockArrays& A);
// The pressure of a nested block's overlap cells: the pressure of the cell of the other block
// at the same place. Those cells are left out of the block's own mass balance, so nothing else
// sets it.
void Zonal_CopyOverlapP(const BlockArrays& A);

}  // namespace solver::flow

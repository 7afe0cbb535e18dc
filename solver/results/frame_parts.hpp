// The passes and section writers of one result frame, in the order the frame writer calls
// them. Each works on the current block (Select_Block) unless it says otherwise; the node
// arrays they fill are the pool arrays named in their files.
#pragma once

#include <cstdint>
#include <vector>

namespace solver {

class PlotStream;

// Element results and model statistics of the current block (block 1 resets, the last block
// completes).
void Calc_VolumeFields();
// Node values of the selected variables of the current block.
void Calc_NodeFields();
// Cylinder local grids of block 1 from its node fields, and back onto the block's nodes.
void Interp_CylinderGrid();
void Output_ModelStat(PlotStream& out);
void Output_VolumeData(PlotStream& out);
// Two-sided heat-transfer coefficient and y+ node arrays of the current block.
void Calc_WallNodeFields();
// Value records of the current block's components.
void Output_Objects(PlotStream& out);
void Output_CylinderPieces(PlotStream& out);
void Calc_SurfaceValues();
void Output_SurfaceValues(PlotStream& out);
// The values of plot flag `flag` at the vertices of surface s, as the last frame computed them.
const std::vector<double>& Surface_Values(std::int32_t s, int flag);
// Result pairs of the current block's components, then of every cylinder piece.
void Output_CompResults(PlotStream& out);
void Output_CylinderResults(PlotStream& out);

// The frame's pressure offset (added to every reported pressure), set by block 1's pass.
double Pressure_Offset();

}  // namespace solver

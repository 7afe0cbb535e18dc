// Closed fluid regions: the fluid cells of all blocks split into sets that exchange flow
// (open faces, cyclic partners, zonal interfaces). Region 1 is reached from the open outer
// faces; the others are sealed pockets. main calls Check_ClosedRegions once before the
// iterations; the flow step reads NClosedRegions, ClosedFlow and RegionOfCell.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

// Open fraction of the x-low, x-high, y-low, y-high, z-low, z-high face by the idTri code 0..53.
using FaceOpenTables = std::array<std::array<double, 54>, 6>;

// Skipped when only heat is solved; otherwise the search, ClosedFlow, the progress record and
// the count and done lines.
void Check_ClosedRegions();

// The open fractions of the cut-cell tables, by face and code.
FaceOpenTables Tri_FaceOpenTables();

// The search with the given open-fraction tables: sets NClosedRegions, RegionOfCell (when
// more than one region) and the per-region arrays.
void Find_ClosedRegions(const FaceOpenTables& open);

}  // namespace solver

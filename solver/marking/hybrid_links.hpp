// Hybrid (cut) cells of a one-block model: each record hangs on its grid cell's chain, closed
// staggered records are flagged, and the open area of each face of a cut cell is summed from
// the triangles that lie on it. Build_Area calls Build_HybridCells once per block.
#pragma once

#include "marking/volume_marking.hpp"

namespace solver {

void Build_HybridCells(CodeField idCell);
// Every triangle of every record learns what lies on its other side (a face of the cell, a
// neighbouring cut cell, or -7 for staggered records); each unblocked record gets its list
// of neighbours with their summed normals. Stops with code 68 when a triangle finds nothing.
void Link_HybridTriangles();

// The chain head of the current block's cell (0 without records).
std::int32_t Hybrid_ChainHead(int i, int j, int k);

// A scalar record (kind 1 or 5) that is not blocked and kept triangles: it is a node of the
// heat system with a row of its own.
bool Hybrid_RowActive(std::int32_t n);

}  // namespace solver

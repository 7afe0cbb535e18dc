// Tri-cell groups (a type-7 TRICELL gathers the elements of its component in block 1) and
// blocked tri-cells (both cells beside the cut edge are SOLID).
#pragma once

#include "marking/volume_marking.hpp"

namespace solver {

void Group_TriMarkers();
void Block_TriCells(CodeField idCell, CodeField idTri);

}  // namespace solver

// Probe cells: the cell, nearest faces and wall flags of every probe of the current block.
#pragma once

#include "marking/volume_marking.hpp"

namespace solver {

void Locate_Probes(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);

}  // namespace solver

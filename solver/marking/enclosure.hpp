// Enclosure seal test: whether air can enter through the outer faces of the model, the
// pressure reference cell of a sealed model (a cell of block 1) and the room cells above a
// raised floor. Build_Area calls Check_Enclosure for blocks 1..NBlocks in order.
#pragma once

#include "marking/volume_marking.hpp"

namespace solver {

void Check_Enclosure(CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ, CodeField idTri);

}  // namespace solver

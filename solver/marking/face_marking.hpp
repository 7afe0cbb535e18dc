// Marking of the face elements of the current block into idFaceX/Y/Z. Build_Area calls the
// routines in the pass order SYMM, CYCLIC, WALL, OPEN, VENT, PERF, PLATE, FAN, MSRC, each over
// the block's face-element list; each routine's overwrite rule and that order decide overlaps.
#pragma once

#include <cstdint>

#include "marking/volume_marking.hpp"

namespace solver {

void add_SYMM(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_CYCLIC(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_WALL(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_OPEN(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_VENT(std::int32_t entry, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_PERF(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_PLATE(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_FAN(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);
void add_MSRC(std::int32_t entry, CodeField idCell, CodeField faceX, CodeField faceY, CodeField faceZ);

// Face-element list entry number of element `index` of face kind `kind` in the current block
// (0 for a kind without list links).
std::int32_t Face_ListEntry(std::int32_t kind, std::int32_t index);

}  // namespace solver

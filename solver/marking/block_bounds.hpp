// Where a nested block meets the block around it: snapping its outer faces onto the
// parent's grid lines with its side flags, the block-interface code on its free outer faces,
// and the cells left out of its own equations.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"

namespace solver {

// Current block (> 1): boundary faces onto the parent's lines; overlap / on-parent side flags.
void Snap_BlockBounds();
// Current block (> 1): outer faces without an element get the block-interface code.
void Mark_BlockBounds(FieldView<std::int32_t> faceX, FieldView<std::int32_t> faceY, FieldView<std::int32_t> faceZ);
// Current block: idGrdBlk -1 for covered cells and for the overlap layer behind interface faces.
void Mark_ExcludedCells(FieldView<std::int32_t> cellCodes, FieldView<std::int32_t> faceX,
                        FieldView<std::int32_t> faceY, FieldView<std::int32_t> faceZ,
                        FieldView<std::int32_t> grdBlk);

}  // namespace solver

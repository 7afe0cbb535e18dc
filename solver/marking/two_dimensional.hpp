// Whether a block is a two-dimensional model: one cell across z with a symmetry face on both z
// sides of every flowing cell. Then w has no unknowns, u and v carry no shear across z and no
// stream crosses the layer, so the flow step and the steps' widths leave the z axis out and give
// the answer the three-dimensional form gives on the same cells.
#pragma once

#include <cstdint>

namespace solver {

bool Two_Dimensional(std::int32_t ib);

}  // namespace solver

// Trilinear interpolation of one block's field at a point inside a small box of its cells,
// honouring where the field's values sit (cell centres, or the faces normal to one axis for
// u, v, w and cond_X, cond_Y, cond_Z). A point outside its bracket on an axis is extrapolated
// and reported in the solver's diagnostic file.
#pragma once

#include <array>
#include <cstdint>

namespace solver {

// Box: i1, i2, j1, j2, k1, k2 (the two bracketing index positions per axis; a pair may be equal).
void Interp_Field(std::int32_t ib, std::int64_t offset, const std::array<std::int32_t, 6>& box,
                  const std::array<double, 3>& point, double& out);
void Interp_FieldIJK(std::int32_t ib, std::int64_t offset, int i1, int i2, int j1, int j2, int k1, int k2, double x,
                     double y, double z, double& out);
// The same on the th_r8 pool, always with cell-centre coordinates.
void Interp_CellField(std::int32_t ib, std::int64_t offset, int i1, int i2, int j1, int j2, int k1, int k2, double x,
                      double y, double z, double& out);

}  // namespace solver

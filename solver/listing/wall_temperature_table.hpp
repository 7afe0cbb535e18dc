// The wall-temperature table of a listing plane: per cell of the plane the wall temperature of
// one face normal to the plane's axis where a wall lies on that face, else the mean of the two
// cells beside it. Same layout as the plane table of a field.
#pragma once

#include <cstdint>
#include <string_view>

#include "listing/plane_table.hpp"

namespace solver {

// Side 1 shows face `plane` (between cells plane and plane + 1) and the upper-face wall
// temperature of cell `plane`; side 0 shows face plane - 1 (between cells plane - 1 and plane)
// and the lower-face wall temperature of cell `plane`. The wall test holds at the block's
// boundary faces (side 1: plane 1 or the last layer; side 0: plane 1), on a PERF or PLATE face,
// and between a SOLID or POROUS cell and a fluid cell. The header shows the index and the
// coordinate of the face shown. Temperatures (the field and the wall table) are absolute K and
// shown through `unit`; the shown values land in work(c, r, current block).
void Print_Twall(PlaneAxis axis, int plane, int side, ConstCodeView face_code, ConstCodeView cell_code,
                 ConstPoolView temperature, ShownUnit unit, std::string_view title, WorkArray3& work);

}  // namespace solver

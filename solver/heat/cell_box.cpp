#include "heat/cell_box.hpp"

#include <algorithm>

namespace solver::heat {

CellBox Kind_CellBox(const HeatBlock& h, std::int32_t kind) {
  CellBox box;
  box.lo = {h.ni + 2, h.nj + 2, h.nk + 2};
  for (int k = 0; k <= h.nk + 1; ++k)
    for (int j = 0; j <= h.nj + 1; ++j) {
      const std::int32_t* row = h.code + h.at(0, j, k);
      int first = -1, last = -1;
      for (int i = 0; i <= h.ni + 1; ++i)
        if (Code_Kind(row[i]) == kind) {
          if (first < 0) first = i;
          last = i;
        }
      if (first < 0) continue;
      box.lo = {std::min(box.lo[0], first), std::min(box.lo[1], j), std::min(box.lo[2], k)};
      box.hi = {std::max(box.hi[0], last), std::max(box.hi[1], j), std::max(box.hi[2], k)};
    }
  if (box.hi[0] < 0) box = CellBox{};
  return box;
}

}  // namespace solver::heat

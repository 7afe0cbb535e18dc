#include "marking/two_dimensional.hpp"

#include "codes/code_word.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

bool Two_Dimensional(std::int32_t ib) {
  const GridBlock& g = grid();
  if (g.Nk[ib] != 1) return false;
  const auto cell = IntField(IntArray::idCell, ib);
  const auto face = IntField(IntArray::idFaceZ, ib);
  for (int j = 1; j <= g.Nj[ib]; ++j)
    for (int i = 1; i <= g.Ni[ib]; ++i) {
      const std::int32_t kind = Code_Kind(cell(i, j, 1));
      if (kind != kCellFluid && kind != kCellPorous) continue;
      if (Code_Kind(face(i, j, 0)) != kFaceSymm || Code_Kind(face(i, j, 1)) != kFaceSymm) return false;
    }
  return true;
}

}  // namespace solver

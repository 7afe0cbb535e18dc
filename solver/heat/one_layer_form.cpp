#include "heat/one_layer_form.hpp"

#include <algorithm>

#include "linear/one_layer_form.hpp"
#include "marking/two_dimensional.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver::heat {

// A plain fluid cell's line across the layer is the cell alone, between two symmetry faces: it
// has no inner face and both its ends are adiabatic, so it gives no term.
bool Fluid_LayerFree(std::int32_t ib) { return linear::OneLayerForm() && Two_Dimensional(ib); }

// A solid, porous or cut cell may form rows beside it on the ghost planes; the plain fluid's
// lines across the layer are not formed at all.
bool System_GhostPlanesUnread(std::int32_t ib) {
  const GridBlock& g = grid();
  if (g.Nk[ib] != 1 || !Fluid_LayerFree(ib)) return false;
  const FieldView<std::int32_t> cell = IntField(IntArray::idCell, ib);
  for (int j = 1; j <= g.Nj[ib]; ++j) {
    const std::int32_t* const code = cell.row(j, 1);
    if (!std::all_of(code + 1, code + g.Ni[ib] + 1, [](std::int32_t c) { return c == 0; })) return false;
  }
  return true;
}

}  // namespace solver::heat

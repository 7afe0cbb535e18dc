#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "elements/twins.hpp"
#include "heat/passive_grid.hpp"
#include "heat/passive_transfer.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"

namespace solver {

void Transfer_SolidWalls(std::int32_t src, FieldView<const std::int32_t> idCell, PoolView th) {
  // The wall values are taken relative to 0, the level th is given in.
  constexpr double Tref = 0.0;
  const GridBlock& g = grid();
  const std::int32_t cur = g.CurBlock;
  for (std::int32_t e = 2; e <= g.N_VOLEL[cur]; ++e) {
    const VolElem& box = VolElemList(e, cur);
    if (box.kind != kVolSolid) continue;
    const std::int32_t twin = SolidTwin(box.elem, cur);
    // A solid without a twin in block src keeps the wall values it has.
    if (twin == 0) continue;
    const std::int32_t twin_entry = solids().iVol_SOLID(twin, src);
    Visit_BoxFaces(box, [&](const CellIndex& c, int s, const CellIndex& nb) {
      const std::int32_t kind = Code_Kind(idCell(nb.i, nb.j, nb.k));
      if (kind != kCellFluid && kind != kCellGhost) return;
      const WallFaceValues w = Interp_WallFace(src, s, c.i, c.j, c.k, twin_entry, Tref);
      Set_Tw(c.i, c.j, c.k, s, w.Tw);
      if (kind == kCellGhost) {
        Set_Sp(c.i, c.j, c.k, s, w.Hw);
        Set_Sc(c.i, c.j, c.k, s, w.Qw);
      } else {
        const int across = s ^ 1;
        Set_Tw(nb.i, nb.j, nb.k, across, w.Tw);
        Set_Sp(nb.i, nb.j, nb.k, across, w.Hw);
        Set_Sc(nb.i, nb.j, nb.k, across, w.Qw);
      }
      th(nb.i, nb.j, nb.k) = Tref;
    });
  }
}

}  // namespace solver

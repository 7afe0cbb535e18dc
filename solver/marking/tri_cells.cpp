#include "marking/tri_cells.hpp"

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "state/grid_block.hpp"

namespace solver {

void Group_TriMarkers() {
  GridBlock& g = grid();
  if (g.CurBlock != 1) return;
  const std::int32_t ib = 1;
  TricellStore& tc = tricells();
  auto flag = [&](Logical& grouped) {
    if (grouped) return;
    grouped = true;
    ++g.NInComposite[ib];
  };
  for (std::int32_t m = 1; m <= g.N_TRICELL[ib]; ++m) {
    if (tc.type_TRICELL(m, ib) != 7) continue;
    const std::int32_t id = tc.linkId(m, ib);
    for (std::int32_t s = 1; s <= g.N_SOLID[ib]; ++s)
      if (solids().linkId(s, ib) == id) flag(solids().inComposite(s, ib));
    for (std::int32_t h = 1; h <= g.N_HSRC[ib]; ++h)
      if (heat_sources().linkId(h, ib) == id) flag(heat_sources().inComposite(h, ib));
    for (std::int32_t t = 1; t <= g.N_TRICELL[ib]; ++t) {
      const std::int32_t type = tc.type_TRICELL(t, ib);
      if (type != 5 && type != 7 && tc.linkId(t, ib) == id) flag(tc.inComposite(t, ib));
    }
  }
}

void Block_TriCells(CodeField idCell, CodeField idTri) {
  // The two neighbours beside the cut edge of codes 1..12, as offsets (di, dj, dk).
  static constexpr int kNeighbours[12][2][3] = {
      {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, -1}}, {{0, -1, 0}, {0, 0, -1}},
      {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}}, {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}},
  };
  const GridBlock& g = grid();
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        const std::int32_t code = idTri(i, j, k);
        if (code < 1 || code > 12) continue;
        bool blocked = true;
        for (const auto& d : kNeighbours[code - 1])
          blocked = blocked && Code_Kind(idCell(i + d[0], j + d[1], k + d[2])) == kCellSolid;
        if (blocked) idTri(i, j, k) = 53;
      }
}

}  // namespace solver

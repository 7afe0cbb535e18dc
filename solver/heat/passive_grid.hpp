// Block grids and cell words as the passive-block transfer reads them (internal to the transfer).
#pragma once

#include <cstdint>
#include <span>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "elements/zonal_lists.hpp"
#include "fields/grid_interpolation.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"

namespace solver {

// Block ib's grid for the interpolation routines: its face coordinates 0..N per axis.
inline BlockGridAxes Passive_BlockAxes(std::int32_t ib) {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[ib];
  auto faces = [](const OffsetVector<double>& f, std::int32_t n) {
    return std::span<const double>(&f[0], static_cast<std::size_t>(n) + 1);
  };
  return {g.Ni[ib], g.Nj[ib], g.Nk[ib], faces(m.x, g.Ni[ib]), faces(m.y, g.Nj[ib]), faces(m.z, g.Nk[ib])};
}

// The block's own record says passive (whatever SolvePass says).
inline bool Has_PassiveRecord(std::int32_t ib) {
  const ZonalTables& z = zonal();
  return z.GrdBlk.contains(ib) && z.GrdBlk[ib].grid_type() == GridType::passive;
}

// Makes block ib current.
inline void Make_Current(std::int32_t ib) {
  grid().CurBlock = ib;
  Select_Block(ib);
}

// Hands every face cell of a box to `face` with its side and the cell across, in the order
// x faces (j outer, k inner; low then high), y faces (i, k), z faces (i, j).
template <typename Face>
void Visit_BoxFaces(const VolElem& box, Face&& face) {
  for (int j = box.jBeg; j <= box.jEnd; ++j)
    for (int k = box.kBeg; k <= box.kEnd; ++k) {
      face(CellIndex{box.iBeg, j, k}, kFaceMinusX, CellIndex{box.iBeg - 1, j, k});
      face(CellIndex{box.iEnd, j, k}, kFacePlusX, CellIndex{box.iEnd + 1, j, k});
    }
  for (int i = box.iBeg; i <= box.iEnd; ++i)
    for (int k = box.kBeg; k <= box.kEnd; ++k) {
      face(CellIndex{i, box.jBeg, k}, kFaceMinusY, CellIndex{i, box.jBeg - 1, k});
      face(CellIndex{i, box.jEnd, k}, kFacePlusY, CellIndex{i, box.jEnd + 1, k});
    }
  for (int i = box.iBeg; i <= box.iEnd; ++i)
    for (int j = box.jBeg; j <= box.jEnd; ++j) {
      face(CellIndex{i, j, box.kBeg}, kFaceMinusZ, CellIndex{i, j, box.kBeg - 1});
      face(CellIndex{i, j, box.kEnd}, kFacePlusZ, CellIndex{i, j, box.kEnd + 1});
    }
}

}  // namespace solver

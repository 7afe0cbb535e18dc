// What the steps that read the flow without solving it see of a block: the face velocities, the
// codes of cells, faces and tri-cells, the metrics, and the cut-cell open fractions of its faces.
// The flow step and the heat step each build one from the block's fields; neither lends the
// other its working arrays.
#pragma once

#include <array>
#include <cstdint>

#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {

struct FlowFaces {
  std::int32_t ib = 0;
  bool parallel = false;            // the block is large enough for a thread team
  std::array<int, 3> N{};           // cell counts per axis
  std::array<std::int64_t, 3> S{};  // strides per axis of the block's arrays
  FieldView<const std::int32_t> idCell, idTri;
  std::array<FieldView<const std::int32_t>, 3> idFace;
  std::array<ConstPoolView, 3> vel;  // u, v, w on the high faces of the cells
  const BlockMetrics* m = nullptr;

  std::int64_t at(int i, int j, int k) const { return i + S[1] * j + S[2] * k; }
};

// The view of block ib (its pools must be allocated).
FlowFaces Flow_Faces(std::int32_t ib);

// Whether block ib carries cut-cell records.
bool Cut_Cells(std::int32_t ib);
// Lowers f to the open fraction of face 1..6 of cell (i, j, k) of block ib (metrics m) when
// that cell is a cut cell.
void Hybrid_FaceFraction(std::int32_t ib, const BlockMetrics& m, int i, int j, int k, int face, double& f);

}  // namespace solver

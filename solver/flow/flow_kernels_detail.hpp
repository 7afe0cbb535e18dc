// Shared helpers of the flow step's kernels (not for other areas).
#pragma once

#include <cstdint>

#include "elements/mass_sources.hpp"
#include "flow/flow_arrays.hpp"
#include "state/grid_block.hpp"

namespace solver::flow {

// Open fraction of side 0..5 (x low, x high, y low, ...) of a tri-cell code.
double Tri_Face(int side, std::int32_t code);
// Whether block ib carries cut-cell records.
bool Cut_Cells(std::int32_t ib);
// Lowers f to the open fraction of face 1..6 of cell (i, j, k) when that cell is a cut cell.
void Hybrid_FaceFraction(const BlockArrays& A, int i, int j, int k, int face, double& f);

// A face value read through the mass-source mask when the model has mass sources.
inline double masked(bool msrc, double v, std::int32_t face_code, std::int32_t side) {
  return msrc ? MSRC_FaceMask(v, face_code, side) : v;
}

// Linear position of a cell given by its index along axis a and its position in the two
// other axes (p along (a + 1) % 3, q along (a + 2) % 3).
inline std::int64_t lin(const BlockArrays& A, int a, int m, int p, int q) {
  return m * A.S[a] + p * A.S[(a + 1) % 3] + q * A.S[(a + 2) % 3];
}

}  // namespace solver::flow

namespace solver::flow {

// Line starts of the sweeps: entry 1 (the block) starts every line at its first cell, every
// other entry that is not porous right after its high side along the sweep axis. Two bodies
// whose boxes end at the same index would start the same runs twice; a line is swept only for
// the first entry that starts it.
class LineStarts {
 public:
  // Prepares entry e of block ib for sweeps along axis a (lines over the two other axes).
  LineStarts(std::int32_t ib, std::int32_t e, int a);
  bool skip() const { return skip_; }  // porous entries start no runs
  int start() const { return start_; }
  // Whether an earlier entry already starts the line through (p, q) (p along (a + 1) % 3, q
  // along (a + 2) % 3) at the same cell.
  bool taken(int p, int q) const;

 private:
  std::int32_t ib_ = 0, e_ = 0;
  int a_ = 0, start_ = 0;
  bool skip_ = false;
  static constexpr int kMaxListed = 32;
  int n_same_ = 0;  // earlier entries with the same start (up to kMaxListed listed)
  std::int32_t same_[kMaxListed]{};
};

}  // namespace solver::flow

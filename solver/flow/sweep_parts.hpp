// What the implicit stage's sweeps share (not for other areas): their thread teams and line
// work, the face tests of a sweep's rows and the weights of a sweep's axis.
#pragma once

#include <algorithm>
#include <cstdint>

#include <omp.h>

#include "core/thread_count.hpp"
#include "elements/fans.hpp"
#include "flow/flow_arrays.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "state/work_arrays.hpp"
#include "stores/bnd_deriv.hpp"

namespace solver::flow {

// Threads of a sweep region: no more than the line work arrays have rows for.
inline int sweep_team() {
  const WorkArray3& w = work_arrays().LineWork[1];
  const int rows = w.size() > 0 ? static_cast<int>(w.upper()[1]) : 1;
  return std::max(1, std::min({omp_get_max_threads(), threads().NThreads, rows}));
}

// The calling thread's line of work array n (1..12) for block ib: element m at [m].
inline double* work_line(int n, std::int32_t ib) {
  WorkArray3& w = work_arrays().LineWork[n];
  return &w(-1, omp_get_thread_num() + 1, ib) + 1;
}

inline bool open_face(const BlockArrays& A, int a, std::int64_t low_cell) {
  return (Code_Kind(code(A.idFace[a], low_cell)) & 0xFF) == 0 &&
         Tri_Face(2 * a + 1, code(A.idTri, low_cell)) > 0.0 && Tri_Face(2 * a, code(A.idTri, low_cell + A.S[a])) > 0.0;
}

// Whether the four half faces of a cross-stream row (both columns, both sides along the sweep
// axis) are plain: the cells beside each of one flow kind with the row's cell, no face kind.
inline bool plain_row(const Codes& cells, const Codes& faces, std::int64_t node, std::int64_t sa, std::int64_t sd) {
  for (int hw = 0; hw < 2; ++hw) {
    const std::int64_t own = node + hw * sa;
    const std::int32_t k = kind_at(cells, own);
    if (!flow_kind(k) || kind_at(cells, own - sd) != k || kind_at(cells, own + sd) != k ||
        Code_Kind(code(faces, own - sd)) != 0 || Code_Kind(code(faces, own)) != 0)
      return false;
  }
  return true;
}

// Whether the face word of a cross-stream half-face is a working fan: its face value is fixed
// (the fan's tangential velocity), so the inflow through it couples the row to nothing that the
// sweep solves. The inflow convection there (twice the face speed, the face lying half a cell
// from the node) is then kept out of the diagonal factor and put on the row of the sweep that
// crosses the face: the factor multiplies every sweep's solution back, so a term in it alone
// leaves the row's explicit increment as it was; at a Courant number near one over the cell's
// speed that increment overshoots by the whole doubled inflow term, and the tangential
// velocities behind the fan swing between two states from pass to pass without settling.
inline bool fixed_fan_face(std::int32_t fcode, std::int32_t ib) {
  return Code_Kind(fcode) == kFaceFan && !fans().failed_FAN(Code_Index(fcode), ib);
}

// What a cross-stream sweep along axis d reads of that axis at every row, formed once a sweep
// instead of on every line: the width weights of the faces, face f between cells f and f + 1
// (lo[f] cell f's, h_f / (h_f + h_f+1), hi[f] cell f + 1's), which every row had divided again at
// both its faces, and the lines of the block's one-sided derivative weights of both sides. The
// weights lie in the calling thread's line work, and every thread of the sweep reads them; a
// row's low face takes them swapped: the widths' sum rounds the same in either order, so the
// quotients are the same.
struct SweepAxis {
  const double* lo;
  const double* hi;
  BndDerivLine side[2];
};

inline SweepAxis sweep_axis(const BlockArrays& A, int d) {
  double* lo = work_line(11, A.ib);
  double* hi = work_line(12, A.ib);
  const OffsetVector<double>& h = *A.h[d];
  for (int f = 0; f <= A.N[d]; ++f) {
    lo[f] = h[f] / (h[f] + h[f + 1]);
    hi[f] = h[f + 1] / (h[f] + h[f + 1]);
  }
  const BndDerivArrays walls = BndDeriv_Arrays(d);
  return {lo, hi, {walls.line(1, A.ib), walls.line(2, A.ib)}};
}

}  // namespace solver::flow

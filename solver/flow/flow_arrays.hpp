// The arrays of the current block that the flow step's kernels read and write, taken from the
// pools once per call, with the block's metrics arranged by axis (0 x, 1 y, 2 z) so that one
// kernel serves all three axes. Pool values are read into double and rounded only when stored.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "codes/code_word.hpp"
#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver::flow {

using Codes = FieldView<const std::int32_t>;

struct BlockArrays {
  std::int32_t ib = 0;
  bool parallel = false;  // the block is large enough for the kernels' thread teams
  // One cell across z between symmetry planes: w has no unknowns and u, v no shear across z, so
  // the step solves two components along two axes only.
  bool two_d = false;
  std::array<int, 3> N{};             // cell counts per axis
  std::array<std::int64_t, 3> S{};    // strides per axis of the block's arrays
  Codes idCell, idTri, idGrdBlk, Flags;
  std::array<Codes, 3> idFace;
  PoolView rho, p, th, mu, muG, tau, delta, delta_r, delta_p, RHS_bb;
  std::array<PoolView, 3> vel, dvel, star, start, dd, stress;
  // The pressure's low part (flow/pressure_low_part.hpp): null with 8-byte pool reals.
  PoolReal* p_lo = nullptr;
  const BlockMetrics* m = nullptr;
  // Metrics by axis: widths h (0..N+1), inverse widths rh, centre distances hc and their
  // inverses rhc (0..N), cell centres c and face coordinates f.
  std::array<const OffsetVector<double>*, 3> h{}, rh{}, hc{}, rhc{}, c{}, f{};

  std::int64_t at(int i, int j, int k) const { return i + S[1] * j + S[2] * k; }
  // The velocity components (and the axes of their fluxes and sweeps) the step solves.
  int axes() const { return two_d ? 2 : 3; }
};

// The arrays of block ib (its pools must be allocated).
BlockArrays Block_Arrays(std::int32_t ib);

// Value of a pool array at a linear position, in double. Every access at a linear position
// goes through these four, bounds-checked against the view in debug and sanitizer builds as
// the view's own accessors are.
inline bool in_view(const auto& a, std::int64_t n) { return a.valid() && n >= 0 && n < a.size(); }
inline double val(const PoolView& a, std::int64_t n) {
  assert(in_view(a, n));
  return static_cast<double>(a.data()[n]);
}
inline void put(const PoolView& a, std::int64_t n, double v) {
  assert(in_view(a, n));
  a.data()[n] = static_cast<PoolReal>(v);
}
inline std::int32_t code(const Codes& a, std::int64_t n) {
  assert(in_view(a, n));
  return a.data()[n];
}
inline std::int32_t kind_at(const Codes& a, std::int64_t n) { return Code_Kind(code(a, n)); }
inline bool flow_kind(std::int32_t kind) { return kind == kCellFluid || kind == kCellPorous; }

// The index triple of position m along axis a and (p, q) along the two axes that follow a in
// the cyclic order x, y, z.
inline std::array<int, 3> along(int a, int m, int p, int q) {
  std::array<int, 3> ijk{};
  ijk[a] = m;
  ijk[(a + 1) % 3] = p;
  ijk[(a + 2) % 3] = q;
  return ijk;
}

}  // namespace solver::flow

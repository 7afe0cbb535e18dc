// The current block as the heat kernels walk it: views of its arrays and, per axis, the arrays
// and metrics of that axis, so one kernel serves x, y and z. A line along axis d at cross
// indices (a, b) reaches cell m at position base + m * stride of every array of the block.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "codes/code_word.hpp"
#include "core/offset_vector.hpp"
#include "heat/face_kernels.hpp"
#include "numkit/team_regions.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::heat {

std::int32_t Block_Count();
void Make_Current(std::int32_t ib);

struct AxisArrays {
  int dir = 1;                          // 1 x, 2 y, 3 z
  int n = 0;                            // cells along the axis
  std::ptrdiff_t stride = 1;            // step of one cell along the axis
  bool on_parent_lo = false;            // the low / high side of a nested block lies on its
  bool on_parent_hi = false;            // parent's boundary (its kind-11 faces meet that boundary)
  const std::int32_t* face = nullptr;   // idFaceX / Y / Z
  const PoolReal* vel = nullptr;        // u / v / w
  const PoolReal* lam_lin = nullptr;    // lam_lin_X ...
  const PoolReal* lam_p = nullptr;      // lam_l_X_p ...
  const PoolReal* stress = nullptr;     // stressX ...
  const PoolReal* heat_pl = nullptr;    // heatPL_X ...
  PoolReal* a_hi = nullptr;             // aeh / anh / auh
  PoolReal* a_lo = nullptr;             // awh / ash / adh
  PoolReal* cond = nullptr;             // cond_X ...
  PoolReal* conv = nullptr;             // conv_X ...
  const PoolReal* t1 = nullptr;         // the two tangential velocities and their strides
  const PoolReal* t2 = nullptr;
  std::ptrdiff_t s1 = 0, s2 = 0;
  const OffsetVector<double>* d = nullptr;   // widths 0..n+1
  const OffsetVector<double>* rd = nullptr;  // inverse widths
  int face_lo = 0, face_hi = 1;              // wall-table face numbers of a cell's low and high face
};

struct HeatBlock {
  std::int32_t ib = 1;
  int ni = 0, nj = 0, nk = 0;
  FieldView<std::int32_t> cell;
  const std::int32_t* code = nullptr;
  const PoolReal *rho = nullptr, *th = nullptr, *lam = nullptr, *mu_gas = nullptr;
  PoolReal *aph = nullptr, *rhs = nullptr;
  std::array<AxisArrays, 3> axis;
  FieldView<PoolReal> view;  // shape of the block's arrays (for index arithmetic)

  // Loads the current block.
  static HeatBlock current();

  std::int64_t at(int i, int j, int k) const { return view.index(i, j, k); }
  // Position of cell m of the line along axis d through cross indices (a, b): for x (j, k),
  // for y (i, k), for z (i, j).
  std::int64_t line_base(int d, int a, int b) const {
    return d == 1 ? at(0, a, b) : d == 2 ? at(a, 0, b) : at(a, b, 0);
  }
  std::array<int, 3> ijk(int d, int m, int a, int b) const {
    return d == 1 ? std::array<int, 3>{m, a, b} : d == 2 ? std::array<int, 3>{a, m, b} : std::array<int, 3>{a, b, m};
  }
  // Tangential speed at cell position p for faces normal to axis d.
  double speed(const AxisArrays& x, std::int64_t p) const {
    const double a = double(x.t1[p]) + double(x.t1[p - x.s1]);
    const double b = double(x.t2[p]) + double(x.t2[p - x.s2]);
    return 0.5 * std::sqrt(a * a + b * b);
  }
};

// body(i, j, k) for every cell of the block, its planes shared among the step's team on a block
// that takes teams: for terms each cell forms from its own values alone, which any order
// gives the same. The cell loops of the assembly ran on one thread while the rest of the step
// ran on the team (the 25,000-cell enclosure's assembly 0.46 s on one thread, 0.36 s on four).
template <class Body>
void For_BlockCells(const HeatBlock& h, Body&& body) {
  const bool team = static_cast<std::int64_t>(h.ni) * h.nj * h.nk >= linear::min_parallel_cells();
  linear::parallel_for(team, 1, h.nk, [&](int k) {
    for (int j = 1; j <= h.nj; ++j)
      for (int i = 1; i <= h.ni; ++i) body(i, j, k);
  });
}

// body(lo, hi) for the current block's pool positions lo .. hi - 1 (ghost layer included), the
// positions split into one share for each thread of the step's team on a block that takes
// teams: for whole-array work where each position takes its own values alone.
template <class Body>
void For_BlockShares(Body&& body) {
  const GridBlock& g = grid();
  const bool team = linear::block_takes_teams(g.Ni[g.CurBlock], g.Nj[g.CurBlock], g.Nk[g.CurBlock]);
  const std::int64_t cells = g.NCells;
  const int parts = team ? linear::region_team() : 1;
  linear::parallel_for(team, 0, parts - 1, [&](int part) { body(cells * part / parts, cells * (part + 1) / parts); });
}

// Zeroes the current block's arrays whole, each thread of the step's team its own share of every
// array: a dozen arrays cleared a pass on the calling thread alone held the team waiting (the
// fan box of 42,875 cells, 0.24 s of its 11 s on four threads). Zeroes are the same in any order.
void Clear_BlockArrays(std::initializer_list<PoolReal*> arrays);

// Zeroes positions 0 .. count - 1 from each of the pointers (a run of whole planes of the
// current block's arrays), by the team's shares as Clear_BlockArrays clears.
void Clear_BlockPlanes(std::initializer_list<PoolReal*> arrays, std::int64_t count);

// Copies the current block's array `from` whole into `to` by the team's shares, as
// Clear_BlockArrays clears: the copy of the temperatures before the bodies' step ran on the
// calling thread alone.
void Copy_BlockArray(const PoolReal* from, PoolReal* to);

// The specific heat of a cell's medium in the line loops: the main medium's, read once, when the
// current block has no regions (every cell then holds it), else the cell's region's.
class MediumCp {
 public:
  MediumCp();
  double at(const std::array<int, 3>& ijk) const { return single_ ? main_ : region(ijk); }
  // at() of cell m of a line, its indices formed only when the block has regions.
  double at(const HeatBlock& h, int d, int m, int a, int b) const {
    return single_ ? main_ : region(h.ijk(d, m, a, b));
  }
  // Every cell holds the main medium's (at() then reads no cell).
  bool single() const { return single_; }

 private:
  static double region(const std::array<int, 3>& ijk);
  bool single_ = false;
  double main_ = 0.0;
};

// The sum of the two half-cell conduction resistances (width over conductivity) of the faces m
// of one line in order: the high half of one face is the low half of the next, so each cell's
// quotient is formed once (the same quotient, so the same sum).
class HalfResistances {
 public:
  double sum(const OffsetVector<double>& width, const PoolReal* lam, int m, std::int64_t p, std::int64_t q) {
    return sum(&width[0], lam, m, p, q);
  }
  // The same over the widths from position 0 (width[m] the width of cell m).
  double sum(const double* width, const PoolReal* lam, int m, std::int64_t p, std::int64_t q) {
    const double low = cell_ == m ? high_ : width[m] / lam[p];
    high_ = width[m + 1] / lam[q];
    cell_ = m + 1;
    return low + high_;
  }

 private:
  int cell_ = std::numeric_limits<int>::min();
  double high_ = 0.0;
};

// A passive grid block takes no part in the heat solve.
bool Block_Passive(std::int32_t ib);
// Runs step() for every active block, made current, in ascending (or descending) order; the
// current block is left at the last one visited.
template <typename Step>
void For_ActiveBlocks(Step step, bool descending = false) {
  const std::int32_t n = Block_Count();
  for (std::int32_t q = 1; q <= n; ++q) {
    const std::int32_t ib = descending ? n + 1 - q : q;
    if (Block_Passive(ib)) continue;
    Make_Current(ib);
    step();
  }
}

// One-sided gradient weights of cell m toward its face on side t (0 low, 1 high): (-2, 2, 0), or
// second order from the cell's width and the next inward cell's width with bDerv3.
void Gradient_Weights(const AxisArrays& x, int m, int t, bool derv3, double& gF, double& gC, double& gN);

// Open fractions of a cut cell's low and high face along axis d, by its idTri code.
inline const std::array<double, kTriCodes>& TriFaceOpen_Lo(int d) { return TriFaceOpen[static_cast<std::size_t>(2 * (d - 1))]; }
inline const std::array<double, kTriCodes>& TriFaceOpen_Hi(int d) {
  return TriFaceOpen[static_cast<std::size_t>(2 * (d - 1) + 1)];
}

// True when face f of the line starting at `base` lies next to a face of the outer layer of a
// nested block (kind 11) on the block's boundary: the overlap layer beside the interface takes
// no part, the interface terms couple the cells inside it to the parent block. A side on the
// parent's boundary carries no overlap layer, so its cells take part as any others. Faces outside the
// line's range (f - 1 below 0, f + 1 above the last face) are never read. Inline: the line
// loops ask it for every face.
inline bool Beside_Interface(const AxisArrays& x, std::int64_t base, int f) {
  auto interface = [&](int g) {
    if (g < 0 || g > x.n || (g == 0 && x.on_parent_lo) || (g == x.n && x.on_parent_hi)) return false;
    return Code_Kind(x.face[base + g * x.stride]) == kFaceInterface;
  };
  return interface(f - 1) || interface(f + 1);
}

// Whether any face the guard reads for the inner faces c0 | c0 + 1 .. c1 - 1 | c1 of the cells
// c0..c1 of the line starting at `base` (the faces c0 - 1 .. c1 that lie in 0..n) is a kind-11
// face: when none is, Beside_Interface is false for all of them, and a line loop need not ask it
// face by face.
inline bool Line_HasInterface(const AxisArrays& x, std::int64_t base, int c0, int c1) {
  for (int g = std::max(c0 - 1, 0); g <= std::min(c1, x.n); ++g)
    if (Code_Kind(x.face[base + g * x.stride]) == kFaceInterface) return true;
  return false;
}

// Whether any of the face codes face[0, n) is a kind-11 face: when none is, no line along that
// axis has one (Line_HasInterface is false for every line), and the line loops need not scan
// their faces for it. The kinds' test in vector lanes, where the lines' scans took some eight
// instructions a face.
inline bool Faces_HaveInterface(const std::int32_t* face, std::int64_t n) {
  int any = 0;
#pragma omp simd reduction(| : any)
  for (std::int64_t p = 0; p < n; ++p) any |= Code_Kind(face[p]) == kFaceInterface ? 1 : 0;
  return any != 0;
}

// Area of a face normal to axis d at cross indices (a, b) of the current block.
double Face_Area(const HeatBlock& h, int d, int a, int b);
// Adds heat (W) to the heat sum of mass source e of block ib; safe from parallel lines.
void Add_MsrcHeat(std::int32_t e, std::int32_t ib, double heat);

// The kernel context of the current block along axis d.
FaceContext Face_Context(std::int32_t ib, int d);

}  // namespace solver::heat

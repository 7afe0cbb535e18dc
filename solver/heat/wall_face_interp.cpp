#include <algorithm>
#include <cmath>
#include <string>

#include "core/trilinear.hpp"
#include "elements/element_lists.hpp"
#include "heat/passive_transfer.hpp"
#include "marking/block_axes.hpp"
#include "marking/diagnostic_file.hpp"
#include "marking/grid_search.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/grid_metrics.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

using textio::E;
using textio::I;

// Makes block b current for the wall-table reads and restores the caller's block after them.
class CurrentBlockSwitch {
 public:
  explicit CurrentBlockSwitch(std::int32_t b) : saved_(grid().CurBlock) { grid().CurBlock = b; }
  ~CurrentBlockSwitch() { grid().CurBlock = saved_; }
  CurrentBlockSwitch(const CurrentBlockSwitch&) = delete;
  CurrentBlockSwitch& operator=(const CurrentBlockSwitch&) = delete;

 private:
  std::int32_t saved_;
};

// One tangential axis of the face plane: the target centre q, its interval L among block
// src's centres, and the twin's cells whose values are blended with their weights.
struct Tangent {
  int axis = 0;
  int target = 0;  // target cell index along the axis
  double q = 0;
  std::int32_t L = 0;
  LinearWeights cells;
};

Tangent locate_tangent(int axis, int target, std::int32_t cur, std::int32_t src, int twin_lo, int twin_hi) {
  Tangent t;
  t.axis = axis;
  t.target = target;
  t.q = Centres_Along(cur, axis)[target];
  t.L = Find_CellIndex(cur, t.q, src, axis);
  const int lo = std::max(t.L, twin_lo), hi = std::min(t.L + 1, twin_hi);
  // Beyond the two centres this extrapolates linearly.
  const auto& C = Centres_Along(src, axis);
  t.cells = lo != hi ? Linear_Weights(lo, hi, C[lo], C[hi], t.q) : Linear_Weights(lo, lo, 0.0, 0.0, 0.0);
  return t;
}

bool outside_interval(const Tangent& t, std::int32_t src) {
  const auto& C = Centres_Along(src, t.axis);
  return t.q < C[t.L] || t.q > C[t.L + 1];
}

std::string coords(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) line += E(v, 13, 5);
  return line;
}

// The complaint about a target face that does not lie on the twin's face.
void report_mismatch(int s, int axis, int a, const Tangent (&tan)[2], std::int32_t src, std::int32_t cur,
                     const CellIndex& target) {
  int index[4] = {0, 0, 0, 0};
  index[axis] = a;
  for (const Tangent& t : tan) index[t.axis] = t.L;
  Diag_Line("Error:" + I(s, 5));
  Diag_Line(I(index[1], 5) + I(index[2], 5) + I(index[3], 5) + I(cur, 5) + I(target.i, 5) + I(target.j, 5) +
            I(target.k, 5));
  const auto& Fs = Faces_Along(src, axis);
  const auto& Fc = Faces_Along(cur, axis);
  const int n = Index_Along(target, axis);
  if (axis == 1) {
    Diag_Line(coords({Fs[a - 1], Fc[n - 1]}));
    Diag_Line(coords({Fs[a], Fc[n]}));
    for (const Tangent& t : tan) {
      const auto& Cs = Centres_Along(src, t.axis);
      Diag_Line(coords({Cs[t.L], Centres_Along(cur, t.axis)[t.target], Cs[t.L + 1]}));
    }
    Diag_Line("");
    return;
  }
  Diag_Line(coords({Fs[a - 1]}));
  for (const Tangent& t : tan) {
    const auto& Cs = Centres_Along(src, t.axis);
    Diag_Line(coords({Cs[t.L], Cs[t.L + 1]}));
  }
  Diag_Line(coords({Fc[n - 1], Centres_Along(cur, tan[0].axis)[tan[0].target],
                    Centres_Along(cur, tan[1].axis)[tan[1].target]}));
}

DoubleArray conductance_of(int axis) {
  return axis == 1 ? DoubleArray::cond_X : axis == 2 ? DoubleArray::cond_Y : DoubleArray::cond_Z;
}

}  // namespace

WallFaceValues Interp_WallFace(std::int32_t src, int s, int i, int j, int k, std::int32_t entry, double Tref) {
  const std::int32_t cur = grid().CurBlock;
  const int axis = s / 2 + 1;
  const bool high = s % 2 == 1;
  const VolElem& twin = VolElemList(entry, src);
  const int lo_bound[4] = {0, twin.iBeg, twin.jBeg, twin.kBeg};
  const int hi_bound[4] = {0, twin.iEnd, twin.jEnd, twin.kEnd};
  const int a = high ? hi_bound[axis] : lo_bound[axis];  // the twin's layer at the face
  const int outside = high ? a + 1 : a - 1;              // src cell across the twin's face
  const int face = high ? a : a - 1;                     // that face in src's face arrays
  const CellIndex target{i, j, k};

  const int t1 = First_InPlane(axis), t2 = Second_InPlane(axis);
  const Tangent tan[2] = {
      locate_tangent(t1, Index_Along(target, t1), cur, src, lo_bound[t1], hi_bound[t1]),
      locate_tangent(t2, Index_Along(target, t2), cur, src, lo_bound[t2], hi_bound[t2])};

  const int n = Index_Along(target, axis);
  const double twin_plane = Faces_Along(src, axis)[face];
  const double target_plane = Faces_Along(cur, axis)[high ? n : n - 1];
  if (std::abs(twin_plane - target_plane) > 0.5 * cell_stats().dMin || outside_interval(tan[0], src) ||
      outside_interval(tan[1], src))
    report_mismatch(s, axis, a, tan, src, cur, target);

  // The wall heat term is read from inner cells of src only (its halo has no wall entries).
  const bool with_flux = task().Radiation && outside > 0 && outside < Cells_Along(src, axis) + 1;
  const PoolView cond = Field(conductance_of(axis), src);
  WallFaceValues r;
  {
    CurrentBlockSwitch reading(src);
    const LinearWeights &w1 = tan[0].cells, &w2 = tan[1].cells;
    r.Tw = Bilinear(w1, w2, [&](int p, int q) {
      const CellIndex wall = Cell_Of(axis, a, p, q);
      return Get_Tw(wall.i, wall.j, wall.k, s);
    });
    r.Cf = Bilinear(w1, w2, [&](int p, int q) {
      const CellIndex at_face = Cell_Of(axis, face, p, q);
      return cond(at_face.i, at_face.j, at_face.k);
    });
    if (with_flux) {
      r.Qw = Bilinear(w1, w2, [&](int p, int q) {
        const CellIndex across = Cell_Of(axis, outside, p, q);
        return Get_WallFlux(across.i, across.j, across.k, s ^ 1);
      });
    }
  }
  // The guard is on the divisor itself, so no reference level can make it divide by zero.
  r.Hw = std::abs(r.Tw - Tref) > kTinyReal ? std::abs(r.Cf) / (r.Tw - Tref) : 0.0;
  return r;
}

}  // namespace solver

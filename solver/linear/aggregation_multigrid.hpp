// A multigrid preconditioner for symmetric seven-point systems on one block of cells: each
// coarser level groups neighbouring cells along the axes whose couplings are strong (pairs along
// every axis on cube-like cells, along the two strong ones where one is weak), so the coarse
// levels are seven-point boxes again and their matrices the sums of the fine couplings (the
// Galerkin product of piecewise-constant transfer). A red-black Gauss-Seidel sweep smooths on
// every level; where one axis alone is strong (flat cells, as on a box's grid or a wall's thin
// rows) the sweep solves lines along it and the cells are paired along every axis
// (multigrid_lines.hpp); where another axis is the strong one in a share of the cells (a board's
// strips, thin across one axis here and another there), lines along the other axes are swept in
// turn after it, which no single line axis does for such grids, and the planes of cells coupled
// across far more weakly than along (the board's wide margins) stay unpaired across. Two
// flexible Krylov steps solve each coarse level (the K-cycle), which
// keeps the iteration count of the outer conjugate gradients bounded as the grid grows where the
// plain cycle of piecewise-constant transfer would not.
//
// Set up once for a size and pattern: every vector and coarse matrix is allocated then, and a
// solve allocates nothing. The coarse values are refreshed, the pairing kept, when the fine
// matrix's values change. The sweeps run on the solver's OpenMP teams plane by plane, with
// sums added in plane order, so a result does not depend on the thread count.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "linear/multigrid_lines.hpp"
#include "linear/multigrid_transfer.hpp"

namespace solver::linear {

// Whether the point sweeps, the closing sweep and the restriction take a row's cells in vector
// lanes (the default) or one at a time: the same operations for each cell, so the same bits.
void Set_MultigridLanes(bool on);
bool MultigridLanes();

// One coarse level: its matrix in doubles and the vectors of its cycle.
struct MultigridLevel {
  int ni = 0, nj = 0, nk = 0;
  // How many cells of the finer level along each axis make one of this level's: 1, 2 or 4.
  std::array<int, 3> group{1, 1, 1};
  // The fine cells each of this level's takes: even runs of `group`, or along an axis whose
  // planes differ in strength the runs listed.
  CellGroups runs;
  Grid3<double> ap, aw, as, ab;
  Grid3<double> rhs, x, c1, v1, c2, v2, r2;
  LineFactor lines;  // set where the level's cells are flat: its sweeps solve lines
  // Set where the level's cells are flat across different axes in different places: its sweeps
  // then solve lines along the other axes too, in turn after `lines`.
  std::array<LineFactor, 2> cross;
  SevenPointMatrix<double> matrix() const { return {ap.view(), aw.view(), as.view(), ab.view()}; }
};

template <class Real>
class AggregationMultigrid {
 public:
  // Makes the hierarchy fit a: a new one when the sizes differ from the last, the coarse values
  // refreshed (the pairing kept) when only a's values differ, nothing when neither does.
  void prepare(const SevenPointMatrix<Real>& a);
  // Whether the levels were built for a matrix of a's sizes (their grouping is then a's).
  bool built_for(const SevenPointMatrix<Real>& a) const {
    return setups_ > 0 && a.ap.ni() == ni_ && a.ap.nj() == nj_ && a.ap.nk() == nk_;
  }
  // Before the first apply of a solve: the flexible conjugate gradients' previous residual is
  // forgotten.
  void begin_solve() { first_ = true; }
  // z = B r, B the cycle's approximate inverse. Returns r z and, for the flexible conjugate
  // gradients' step (the cycle is not a fixed linear map), the previous r of this solve times
  // the new z (0 at the first apply).
  std::array<double, 2> apply(Field3<const Real> r, Field3<Real> z);

  int levels() const { return static_cast<int>(coarse_.size()) + 1; }
  // The cycles a solve may take before it hands over, given the patience in cycles that sweep
  // one line axis or points: the fine level's cross lines make a cycle as dear as that many more
  // of those, so the patience is the same work whatever the sweeps.
  int patience(int plain_cycles) const {
    const int dearer = 1 + int(fine_cross_[0].on()) + int(fine_cross_[1].on());
    return std::max(1, plain_cycles / dearer);
  }
  // How many fine cells along each axis make one of the first coarse level's (1 1 1: none).
  std::array<int, 3> first_groups() const { return coarse_.empty() ? std::array<int, 3>{1, 1, 1} : coarse_[0].group; }
  // The axis along which the fine level's sweeps solve lines (-1: point sweeps).
  int first_line_axis() const { return fine_lines_.axis; }
  const std::vector<MultigridLevel>& coarse_levels() const { return coarse_; }
  long setups() const { return setups_; }
  long refreshes() const { return refreshes_; }
  // The bytes the applies since the last reset moved through memory, for the benchmarks'
  // bandwidth tables: every array a sweep reads or writes counted once over its level's cells
  // (a read-and-written array twice), the Krylov steps as taken, the dense solve of the
  // coarsest level left out.
  double traffic() const { return traffic_; }
  void reset_traffic() { traffic_ = 0.0; }

 private:
  void build_levels(const SevenPointMatrix<Real>& a);
  void fill_values(const SevenPointMatrix<Real>& a);
  void factor_coarsest();
  void factor_all_lines();
  void solve_coarsest(Field3<const double> b, Field3<double> x);
  void cycle(std::size_t level, Field3<const double> b, Field3<double> x);
  void krylov(std::size_t level);
  // Adds the traffic of a sweep over `cells` cells touching `doubles` arrays of 8-byte values
  // and `reals` of the fine matrix's and vectors' type.
  void count(std::int64_t cells, int doubles, int reals = 0) {
    traffic_ += static_cast<double>(cells) * (8.0 * doubles + static_cast<double>(sizeof(Real)) * reals);
  }

  int ni_ = 0, nj_ = 0, nk_ = 0;
  double sign_ = 1.0;  // -1: the fine matrix is negative definite, the coarse levels hold -A
  std::vector<MultigridLevel> coarse_;
  Grid3<double> x0_, res0_, prev_r_;
  std::vector<double> partial_;
  std::vector<Real> kept_;          // the fine matrix's inner values the levels were made from
  std::vector<char> kept_planes_;   // per plane: whether its rows still hold them
  std::vector<double> dense_;        // the coarsest matrix's factor, row by row
  std::vector<double> dense_b_;      // the coarsest right-hand side and solution
  std::vector<char> dense_null_;     // pivots dropped (the singular directions of a closed box)
  bool first_ = true;
  long setups_ = 0, refreshes_ = 0;
  double traffic_ = 0.0;
  SevenPointMatrix<Real> fine_{};
  LineFactor fine_lines_;
  std::array<LineFactor, 2> fine_cross_;
};

extern template class AggregationMultigrid<float>;
extern template class AggregationMultigrid<double>;

}  // namespace solver::linear

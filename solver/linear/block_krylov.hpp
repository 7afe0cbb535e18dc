// Krylov solvers over all active blocks at once: ICCG for symmetric seven-point systems and
// BiCGStab with incomplete-LU preconditioning for the heat system. Blocks are coupled only
// through the matrix product (zonal-interface connections and, for block 1, the cyclic
// wrap-around terms); the preconditioners act block by block. The drivers work on views, so
// the same code runs on the solver's pool arrays and on test or benchmark arrays.
//
// The blocks take the real type their arrays store: 4-byte in the pools of `solver`, 8-byte in
// those of `vadizu8`; every program has the drivers for both, so a test compares the two. Every
// value is read into a double, computed in doubles and rounded only when it is
// stored; sums are carried in doubles. BiCGStab's unknown is always double: the heat solve
// works on the th_r8 temperatures.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

#include "linear/aggregation_multigrid.hpp"
#include "numkit/field3.hpp"
#include "numkit/ic13_kernels.hpp"
#include "numkit/ilu_kernels.hpp"
#include "numkit/line_locks.hpp"

namespace solver::linear {

// One connection of a cell to a cell of another block across a zonal interface.
struct ZonalLink {
  int block = 0;  // 1-based block number
  int i = 0, j = 0, k = 0;
  double coef = 0.0;    // matrix coupling
  double weight = 0.0;  // share of the face area (for the ghost fill)
};

// A face entry: the block's own cell, its ghost cell across the interface and its connections.
struct ZonalFace {
  int i = 0, j = 0, k = 0;
  int gi = 0, gj = 0, gk = 0;
  bool skip = false;
  bool fill_ghost = true;  // false when the neighbour cell is itself a ghost of its block
  std::vector<ZonalLink> links;
};

struct CyclicWrap {
  bool x = false, y = false, z = false;
};

// The part of the symmetric system and of the ICCG work vectors that one block owns.
template <class Real>
struct IccgBlock {
  bool active = true;
  SevenPointMatrix<Real> a;
  IcFactor<const Real> factor;
  Field3<Real> x;        // solution, updated in place
  Field3<const Real> b;  // right-hand side
  Field3<Real> r, z, p, q;
  std::span<const double> dx, dy, dz;    // cell widths indexed by cell number (0..N+1)
  Field3<const std::int32_t> skip_mask;  // optional: cells whose word is -1 leave the R2 sum
  Field3<const Real> density;            // optional: pressure measure divides by (V rho)^2
  std::vector<ZonalFace> zonal;
  // False for a one-layer system that couples nothing across its layer (couples_nothing_across):
  // the products and the factor's sweeps are five-point.
  bool across_layer = true;
  // Optional, for a lone block without zonal or wrap-around terms: the multigrid cycle takes
  // the incomplete factor's place (prepared for a by the caller) and the iteration becomes the
  // flexible conjugate gradients; the summary line then reads "MGCG".
  AggregationMultigrid<Real>* multigrid = nullptr;
};

struct IccgSettings {
  double tol = 1e-3;
  std::int64_t total_cells = 0;  // all cells of the model, passive blocks included
  double r2_factor = 1.0;        // fixed scale of R2 (pressure: tau / U)
  bool heat_theta = false;       // heat: R2 scaled by heat_factor / max |x| instead
  double heat_factor = 1.0;      // L^2 / Tsc (/ lambda)
  CyclicWrap cyclic;             // wrap-around terms of block 1
  int print_level = 0;           // > 1: iteration lines
  int outer_iteration = 0;
  std::ostream* listing = nullptr;  // also gets the summary line (the run's field printing)
};

struct KrylovResult {
  int iterations = 0;    // the count the callers report (limit + 1 when exhausted)
  bool converged = false;
  bool exhausted = false;
  double r2 = 0.0, l2 = 0.0;
  double r2_start = 0.0, l2_start = 0.0;  // the measures of the start residual
  int threads = 1;  // the team the solve ended with (fewer than asked on a busy machine)
  // The multigrid cycle stalled and the incomplete factor finished the solve: the system is
  // one the cycle does not suit.
  bool multigrid_dropped = false;
  int multigrid_iterations = 0;  // iterations the cycle preconditioned before any hand-over
};

// Iterations after which a multigrid-preconditioned solve that has not converged hands over to
// the incomplete factor (the cycle's solves take 5 to 30 on even cells, up to about 150 on
// boards of small parts), counted in cycles that sweep one line axis or points; a cycle that
// also sweeps cross lines counts for more (AggregationMultigrid::patience).
inline constexpr int kMultigridPatience = 150;

// Iteration limit of the model: 5000 per whole million cells, at least 5000.
std::int64_t krylov_iteration_limit(std::int64_t total_cells);

// Conjugate gradients with the blocks' incomplete-Cholesky preconditioners. Prints the summary
// line unless the start residual is already below the guard.
KrylovResult iccg_blocks(std::span<IccgBlock<float>> blocks, const IccgSettings& s, LineLocks& locks);
KrylovResult iccg_blocks(std::span<IccgBlock<double>> blocks, const IccgSettings& s, LineLocks& locks);

// The general (non-symmetric) seven-point system of one block with its incomplete-LU factor.
template <class Real>
struct BicgBlock {
  bool active = true;
  Field3<const Real> ap, aw, ae, as, an, ab, at;
  IluFactor<const Real> factor;
  Field3<double> x;  // solution, updated in place (8-byte in every build)
  Field3<const Real> b;
  Field3<Real> r, rb, p, ph, v, sh, t;  // residual, shadow, direction, M^-1 p, A ph, M^-1 s, A sh
  Field3<const Real> scale;             // per-cell scale of R2 (thScale)
  std::vector<ZonalFace> zonal;
  // False for a one-layer system that couples nothing across its layer (ab and at vanish, see
  // couples_nothing_across_layer): the product and the factor's solves are five-point.
  bool across_layer = true;
};

struct BicgSettings {
  double tol = 1e-3;
  std::int64_t total_cells = 0;
  std::int64_t limit = 5000;
  double temp_scale = 1.0;
  bool flow_rows_dominate = true;  // the control table's flow rows exceed its temperature row
  CyclicWrap cyclic;
  int print_level = 0;
  int outer_iteration = 0;
  bool verbose = false;
  std::ostream* listing = nullptr;  // also gets the summary line (the run's field printing)
};

struct BicgResult : KrylovResult {
  double accepted = 0.0;
};

// BiCGStab with right incomplete-LU preconditioning. When the half step already solves the
// system (s vanishes) the solution takes the half step before the iteration stops.
BicgResult bicgstab_blocks(std::span<BicgBlock<float>> blocks, const BicgSettings& s, LineLocks& locks);
BicgResult bicgstab_blocks(std::span<BicgBlock<double>> blocks, const BicgSettings& s, LineLocks& locks);

}  // namespace solver::linear

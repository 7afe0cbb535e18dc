#include "turbulence/turbulent_transport.hpp"

#include <cmath>
#include <numbers>

#include "media/moist_air.hpp"
#include "numkit/team_regions.hpp"
#include "state/grid_metrics.hpp"
#include "state/task_params.hpp"
#include "turbulence/sa_terms.hpp"
#include "turbulence/strain_measure.hpp"
#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"
#include "turbulence/wall_cells.hpp"
#include "turbulence/wall_law.hpp"

namespace solver {
namespace {

using turb::BlockGeometry;
using turb::Run;
using turb::TurbFields;

double algebraic_mu_t(const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  const TaskParams& t = task();
  const double width = t.CoarseGridTurb ? cell_stats().dMean : std::cbrt(g.width(0, i) * g.width(1, j) * g.width(2, k));
  const double S = turb::Strain_Measure(g, f, i, j, k, 1.0, turb::WallForm::stress);
  const double rho = f.rho(i, j, k);
  const double cs = t.Turb_AM_C * width;
  const double A = rho / std::numbers::sqrt2 * cs * cs * std::sqrt(std::abs(S));
  return (S < 0.0 ? std::sqrt(A) : A) + rho * t.Turb_level;
}

// Eddy viscosity of plain-fluid cell (i, j, k) for the model.
double mu_t(std::int32_t model, const BlockGeometry& g, const TurbFields& f, int i, int j, int k) {
  const double rho = f.rho(i, j, k);
  switch (model) {
    case 1: return algebraic_mu_t(g, f, i, j, k);
    case 2: {
      const double dx = g.width(0, i), dy = g.width(1, j), dz = g.width(2, k);
      return 0.05 * rho * std::sqrt(std::max(0.0, static_cast<double>(f.tu(i, j, k)))) *
             std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    case 3:
    case 4: return rho * f.tu(i, j, k);
    case 5:
    case 6: {
      const double nut = f.tu(i, j, k);
      const double chi = nut * rho / f.mu_GAS(i, j, k);
      const double chi3 = chi * chi * chi;
      return rho * nut * chi3 / (chi3 + kCv1Cubed);
    }
    default: return 0.0;
  }
}

struct Damping {
  const BlockGeometry& g;
  const TurbFields& f;
  int axis, b, c;
  double cp_over_prt;

  void damp(const Run& run, int p) const {
    const std::array<int, 3> at = run.line.cell(p);
    const int i = at[0], j = at[1], k = at[2];
    if ((f.flags(i, j, k) & Wall_LawBit(axis)) == 0) return;
    auto below = [&](int d) {
      std::array<int, 3> q = at;
      --q[static_cast<std::size_t>(d)];
      return static_cast<double>(f.vel[d](q[0], q[1], q[2]));
    };
    const double ub = 0.5 * (below(b) + f.vel[b](i, j, k)), uc = 0.5 * (below(c) + f.vel[c](i, j, k));
    const double mu_gas = f.mu_GAS(i, j, k);
    const double Re = f.rho(i, j, k) * std::sqrt(ub * ub + uc * uc) * g.width(axis, p) / (2.0 * mu_gas);
    const double F = 1.0 - std::exp(-Re / 26.0);
    const double mu = mu_gas + (static_cast<double>(f.mu(i, j, k)) - mu_gas) * F;
    f.mu(i, j, k) = static_cast<PoolReal>(mu);
    f.lam(i, j, k) = static_cast<PoolReal>(f.lam_GAS(i, j, k) + cp_over_prt * (mu - mu_gas));
  }
  void operator()(const Run& run) const {
    turb::For_WallCells(g, run, {.filter_plates = false, .porous_open = false}, [&](int p) { damp(run, p); });
  }
};

const int kDampingOuter[3] = {1, 0, 0}, kDampingInner[3] = {2, 2, 1};

}  // namespace

double Turb_AlgebraicMuT(int i, int j, int k) {
  return algebraic_mu_t(turb::Current_Geometry(), turb::Current_Fields(), i, j, k);
}

void Turb_WallDamping_Axis(int axis) {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const int b = axis == 0 ? 1 : 0, c = axis == 2 ? 1 : 2;
  const Damping damping{g, f, axis, b, c, moist_air().Cp_ref / task().Pr_t};
  // Each cell lies in one run of the axis, so the lines may be shared among threads.
  turb::For_Runs_Parallel(g, axis, kDampingOuter[axis], kDampingInner[axis], [&](const Run& run, int) { damping(run); });
}

void Calc_TurbulentTransport(std::int32_t model) {
  if (model < 1 || model > 6) return;
  const turb::StepTeam team;
  turbStress_X();
  turbStress_Y();
  turbStress_Z();
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  const double cp_over_prt = moist_air().Cp_ref / task().Pr_t;
  const int ni = g.n(0), nj = g.n(1), nk = g.n(2);
  // Planes in parallel, rows in storage order (by i, k, j the loop stepped a row's length at
  // every cell); cells are independent, so any order gives the same values.
#pragma omp parallel for schedule(dynamic) num_threads(turb::Sweep_Team())
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (Code_Kind(g.cell(i, j, k)) != kCellFluid) continue;
        const double mt = mu_t(model, g, f, i, j, k);
        f.mu(i, j, k) = static_cast<PoolReal>(f.mu_GAS(i, j, k) + mt);
        f.lam(i, j, k) = static_cast<PoolReal>(f.lam_GAS(i, j, k) + cp_over_prt * mt);
      }
  if (task().WallFunctions && model != 4 && model != 6)
    for (int axis = 0; axis < 3; ++axis) Turb_WallDamping_Axis(axis);
}

void Effective_LaminarBase() {
  const BlockGeometry g = turb::Current_Geometry();
  const TurbFields f = turb::Current_Fields();
  // Planes on the properties step's team: cells are independent, the same values for any team.
  linear::parallel_for(linear::block_takes_teams(g.n(0), g.n(1), g.n(2)), 1, g.n(2), [g, f](int k) {
    for (int j = 1; j <= g.n(1); ++j)
      for (int i = 1; i <= g.n(0); ++i) {
        if (Code_Kind(g.cell(i, j, k)) == kCellCovered) continue;
        f.mu(i, j, k) = f.mu_GAS(i, j, k);
        f.lam(i, j, k) = f.lam_GAS(i, j, k);
      }
  });
}

}  // namespace solver

// Natural-convection cases through the whole program: a square box of air-like fluid with a
// linear density table, heated on one side (or from above) and cooled on the opposite side,
// one cell layer deep between symmetry planes.
#pragma once

#include <cmath>

#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "testing/heat_case.hpp"
#include "testing/program_run.hpp"

namespace solver::testing {

// rho0 1.2, Cp 1005, k 0.026, Pr 0.71, beta = 1/300 around 300 K: beta dT = 0.0033 for dT = 1 K.
constexpr double kRho0 = 1.2, kCp = 1005.0, kLam = 0.026, kPr = 0.71, kBeta = 1.0 / 300.0, kG = 9.81;
constexpr double kMu = kPr * kLam / kCp, kDeltaT = 1.0, kLevel = 300.0;

// Side of the square whose Rayleigh number g beta dT L^3 / (nu alpha) is Ra.
inline double cavity_size(double Ra) {
  return std::cbrt(Ra * kMu * kLam / (kG * kBeta * kDeltaT * kRho0 * kRho0 * kCp));
}

// Depth of the n x n box of side L: two cells as wide as the others. The flow is
// two-dimensional between symmetry planes; a steady pass steps each cell by its smallest width
// (and its viscous limit by the sum of the inverse squared widths), so thinner depth cells would
// only shorten every step.
inline double box_depth(int n, double L) { return 2 * L / n; }

// n x n cells over L x L, two cells over the depth (or one: the flow step's two-dimensional
// form). Side-heated: hot wall at x = 0, cold at x = L, adiabatic top and bottom; otherwise hot
// top (y = L), cold bottom, adiabatic sides.
inline CaseSpec box_case(int n, double L, bool side_heated, int layers = 2) {
  HeatCase c({n, n, layers}, {L, L, box_depth(n, L)});
  const double hot = kLevel + kDeltaT / 2, cold = kLevel - kDeltaT / 2;
  const int heated = side_heated ? 1 : 2, insulated = side_heated ? 2 : 1;
  // A plane normal to `axis` at index `at`, spanning the two other axes in cyclic order.
  auto plane = [n, layers](int axis, int at) -> Box6 {
    return axis == 1 ? Box6{1, at, 1, n, 1, layers} : Box6{2, at, 1, layers, 1, n};
  };
  c.wall(plane(heated, side_heated ? 0 : n), 1, hot).wall(plane(heated, side_heated ? n : 0), 1, cold);
  c.wall(plane(insulated, 0), 2, 0.0).wall(plane(insulated, n), 2, 0.0);
  c.symmetry(3, false).symmetry(3, true);
  CaseSpec& s = c.description();
  s.task.mediumType = 2;
  s.task.Rho_FLUID = {{cold, kRho0 * (1 + kBeta * kDeltaT / 2)}, {hot, kRho0 * (1 - kBeta * kDeltaT / 2)}};
  s.task.mu_FLUID = {{kLevel, kMu}};
  s.task.lam_FLUID = {{kLevel, kLam}};
  s.task.Cp_GAS = kCp;
  s.task.T_level = s.task.th_inf = kLevel;
  s.task.g_x = 0.0, s.task.g_y = -kG, s.task.g_z = 0.0;
  s.task.second = true;
  s.task.MIter = 3000;
  s.task.ConvergPrec = 1e-5;
  // The pressure solves must be tighter than the convergence test, or the momentum residuals
  // level off at the inner solver's noise above it.
  s.task.IntIterPrec = 1e-7;
  return c.finished_description();
}

// Heat flow (W, along +x) through the x faces at index f of block 1.
inline double x_flow(int f) {
  const BlockMetrics& m = grid().metrics[1];
  const ConstPoolView cond = Field(DoubleArray::cond_X, 1), conv = Field(DoubleArray::conv_X, 1);
  double q = 0.0;
  for (int k = 1; k <= grid().Nk[1]; ++k)
    for (int j = 1; j <= grid().Nj[1]; ++j) q += (double(cond(f, j, k)) + conv(f, j, k)) * m.dy[j] * m.dz[k];
  return q;
}

// Mean Nusselt number of a wall that passes heat flow Q in the box of n x n cells and side L.
inline double nusselt(double Q, int n, double L) { return Q / (kLam * kDeltaT * box_depth(n, L)); }

struct CavityRun {
  ProgramRun run;
  double hot = 0.0, cold = 0.0;  // heat flows through the hot and the cold wall, W
  double Nu = 0.0;               // mean Nusselt number of the hot wall
};

// The side-heated cavity of n x n cells at Rayleigh number Ra, at the given Courant number, on
// the given cell layers across its depth.
inline CavityRun run_cavity(int n, double Ra, double courant = 1.0, int layers = 2) {
  const double L = cavity_size(Ra);
  RunFolder folder;
  CavityRun r;
  CaseSpec c = box_case(n, L, true, layers);
  c.task.CurNum_0 = c.task.CurNum_1 = courant;
  r.run = run_program(folder, c);
  r.hot = x_flow(0);
  r.cold = x_flow(n);
  r.Nu = nusselt(r.hot, n, L);
  return r;
}

}  // namespace solver::testing

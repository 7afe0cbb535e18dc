// The field traffic of one iteration of flow and heat on a block, for the bandwidth columns of
// flow_bench: whole-field passes (an array read, or written, once over the block's cells; one
// read and written counts twice), counted from the kernels stage by stage, times the bytes of
// the arrays' values. The multigrid cycle of the pressure solve counts its own traffic as it
// runs (AggregationMultigrid::traffic), since its levels and Krylov steps depend on the grid.
#pragma once

#include <cstdint>

namespace solver::bench {

// Whole-field passes of one flow-step pass over the block's arrays: element flows 4, time step
// 2, predictor: clear 4, divergence and body forces 14, normal fluxes 3 x 9, tangential fluxes
// 6 x 12, scaling and norms 13, mass residual 14; implicit stage: diagonals 9 x 7, line solves
// 9 x 8, update 6; projection: mass residual 14, update 16.
constexpr int kStepPasses = 4 + 2 + 4 + 14 + 27 + 72 + 13 + 14 + 63 + 72 + 6 + 14 + 16;
// Per conjugate-gradient iteration of the pressure, outside its preconditioner: three updates 9,
// the product A p with p q in the same sweep 6, the true residual's product A x with its sum of
// squares in the same sweep 6 (four coefficients, x and b; nothing stored) and the R2 measure 3.
constexpr int kCgPasses = 9 + 6 + 6 + 3;
// ICCG adds its preconditioning 11 (seven factor arrays, r, z forward and back) and the dot
// product r z 2; MGCG adds its cycle's own traffic (the r z sum is in the cycle's last sweep).
constexpr int kIccgPasses = kCgPasses + 11 + 2;

// The heat step's passes, split by the width of the arrays' values: the pools' reals, 4-byte
// cell and face codes, 8-byte values (the solve's unknown).
struct Passes {
  int reals = 0, codes = 0, doubles = 0;
};
// Assembly (a fluid cell's path): the temperature scale 1; clearing the system 17; the gas
// cells' sources, pseudo time step and scale 10 and their codes 1; per fluid axis the marks 1,
// the face flow, density and conductivity 3, the main and two neighbour coefficients read and
// written 6, with the cell, face and triangle codes 3; the solid cells' codes and axes 4 codes;
// the storage terms 13 and their codes 1; the division by heat capacity 18 and codes 1.
constexpr Passes kHeatAssembly{1 + 17 + 10 + 3 * (1 + 3 + 6) + 13 + 18, 1 + 3 * 3 + 4 + 1 + 1, 0};
// The modified incomplete LU factor: the diagonal's fill 1 and the lower factors' 3; the
// factoring sweep reads the seven coefficients, updates the diagonal 2 and writes the lower 3.
constexpr Passes kHeatFactor{1 + 3 + 7 + 2 + 3, 0, 0};
// BiCGStab's start: r = b - A x (seven coefficients, b, r; x), its copies into r~ and p 4, the
// sums r r and b b 2.
constexpr Passes kBicgStart{7 + 2 + 4 + 2, 0, 1};
// A BiCGStab iteration: two preconditionings 2 x 11 (seven factor arrays, in, out forward and
// back); v = A p^ with r~ v 10; r -= alpha v 3; t = A s^ 9; t t and t r 2; x += alpha p^ + omega
// s^ 2 (x read and written: 2 doubles); r -= omega t 3; the measure's scaled r 2, the largest x
// (1 double) and the true residual's product 9 (x: 1 double); r r~ 2; the new p 4.
constexpr Passes kBicgIteration{2 * 11 + 10 + 3 + 9 + 2 + 2 + 3 + 2 + 9 + 2 + 4, 0, 2 + 1 + 1};
// The body stage: the temperature kept 2, taken from the solution (th read and written 2, the
// unknown 1 double), its scale 1, six work arrays cleared 6, per axis the marks 1, face flow,
// density and temperature 3 and the two flux arrays written 2, with the cell, face and triangle
// codes 3.
constexpr Passes kHeatBodies{2 + 2 + 1 + 6 + 3 * (1 + 3 + 2), 3 * 3, 1};

constexpr double bytes_of(const Passes& p, int real_bytes) {
  return static_cast<double>(p.reals) * real_bytes + 4.0 * p.codes + 8.0 * p.doubles;
}

// The heat step's bytes a cell for a solve of `iterations` BiCGStab iterations.
constexpr double heat_bytes_per_cell(double iterations, int real_bytes) {
  return bytes_of(kHeatAssembly, real_bytes) + bytes_of(kHeatFactor, real_bytes) + bytes_of(kBicgStart, real_bytes) +
         iterations * bytes_of(kBicgIteration, real_bytes) + bytes_of(kHeatBodies, real_bytes);
}

// A flow pass's bytes over `cells` cells with `iterations` pressure iterations; `cycle_bytes`
// the multigrid cycles' own traffic of the pass (0: ICCG).
constexpr double flow_bytes(double cells, double iterations, bool mgcg, double cycle_bytes, int real_bytes) {
  const double per_iteration = (mgcg ? kCgPasses : kIccgPasses) * static_cast<double>(real_bytes) * cells;
  return kStepPasses * static_cast<double>(real_bytes) * cells + iterations * per_iteration + (mgcg ? cycle_bytes : 0.0);
}

}  // namespace solver::bench

// The turbulent part of the effective transport coefficients of the current block: the wall
// law along x, y and z (stressX..stressZ and the wall-law bits of Flags), then in every
// plain-fluid cell mu = mu_GAS + mu_t and lam = lam_GAS + Cp mu_t / Pr_t with the eddy
// viscosity of the model, then, for the subgrid models 1 and 2, the damping of mu_t in the
// cells where the wall law took its logarithmic branch. Cells of other kinds keep what the
// laminar base gave them.
//
// CALC_EFFTRANS calls it between its laminar base and its conductivity pass:
//   laminar base; if (task().turbul) Calc_TurbulentTransport(task().TurbModel); conductivities.
#pragma once

#include <cstdint>

namespace solver {

void Calc_TurbulentTransport(std::int32_t model);

// Eddy viscosity of the algebraic subgrid model (TurbModel 1) in plain-fluid cell (i, j, k):
// rho (Cs D)^2 sqrt(S/2) from the strain rate S, or at a wall sqrt(rho (Cs D)^2 sqrt(sum tau^2)
// / sqrt 2), plus rho Turb_level; D the cube root of the cell volume, or the model's mean cell
// width with CoarseGridTurb.
double Turb_AlgebraicMuT(int i, int j, int k);

// The near-wall damping of the subgrid models along one axis (0 x, 1 y, 2 z).
void Turb_WallDamping_Axis(int axis);

// The laminar base of the effective coefficients: mu = mu_GAS and lam = lam_GAS in every
// interior cell that a nested block does not cover (the laminar path of CALC_EFFTRANS).
void Effective_LaminarBase();

}  // namespace solver

// Per-cell terms of the eddy-viscosity transport model (TurbModel 3 and 4), whose variable is
// the kinematic eddy viscosity nu_t itself (in mu during the step): |grad nu_t| of every fluid
// cell, and the sources of its equation with the point-implicit reduction of the time step.
// All cell gradients are built from one-sided face derivatives by the face's boundary class.
#pragma once

#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

// The near-wall damping f(x) = (x^2 + 1.3 x + 0.2) / (x^2 - 1.3 x + 1), x = nu_t / (7 nu).
double Sec_Damping(double x);

// delta_v = |grad nu_t| in every fluid cell of the current block.
void Sec_GradField();
// delta = the source of every interior cell (0 outside the fluid), tau reduced in fluid cells.
void Sec_Sources();

namespace turb {

double Grad_NuT(const BlockGeometry& g, const TurbFields& f, int i, int j, int k);
double Grad_GradNuT(const BlockGeometry& g, const TurbFields& f, int i, int j, int k);
double Dot_GradNuT_GradNu(const BlockGeometry& g, const TurbFields& f, int i, int j, int k);
// Z = grad nu_t . grad ln rho and D = laplacian of ln rho.
void NuT_RhoTerms(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& Z, double& D);
// S = sqrt(2 Sij Sij) and W = |laplacian of the velocity|.
void Vel_Invariants(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& S, double& W);

}  // namespace turb
}  // namespace solver

// Convection and diffusion of the eddy-viscosity transport model along one axis (0 x, 1 y,
// 2 z) of the current block: the explicit fluxes added to delta, the implicit diagonal added
// to delta_u, and the line solves with the full diagonal. mu holds nu_t during the step.
#pragma once

#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

void RHSNU_Axis(int axis);
void STEPNUDD_Axis(int axis);
void STEPNU_Axis(int axis);

namespace turb {

// Rows of the line system of one run (positions first-1 .. last+1 of A, B, C, X, the line
// solver's convention) from the face rows Uf, Df; a held cell's delta becomes 0.
void Assemble_NuRun(const BlockGeometry& g, const TurbFields& f, const Run& run, double* Uf, double* Df, double* A,
                    double* B, double* C, double* X);

}  // namespace turb

}  // namespace solver

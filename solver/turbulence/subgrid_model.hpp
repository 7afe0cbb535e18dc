// The differential subgrid turbulence model (TurbModel 2): the subgrid kinetic energy k in tu,
// advanced one pseudo-time step per call on the current block: production S2 nu_t minus
// dissipation k^1.5 / D (D the cell diagonal, its derivative taken into the time step), the
// explicit convection, diffusion, inflow and buoyancy terms along x, y and z, then implicit
// line solves of (1 + tau L) delta = tau R along each axis, and k = max(0, k + delta).
#pragma once

#include <cstdint>

#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

struct MainWorkArrays;

void Solv_Turb_SGS(MainWorkArrays& work);

// The explicit terms of the k equation along one axis, added to delta.
void RHSK_Axis(int axis);
// The implicit line solves of the k equation along one axis.
void STEPK_Axis(int axis);

namespace turb {

// Rows of the line system of one run along `axis` (positions first-1 .. last+1 of a, b, c, d),
// in the line solver's convention; D and F are the face conductance and velocity rows.
void Assemble_KRun(const BlockGeometry& g, const TurbFields& f, const Run& run, double* D, double* F, double* a,
                   double* b, double* c, double* d);

}  // namespace turb
}  // namespace solver

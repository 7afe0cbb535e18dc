// The terms of the Spalart-Allmaras equation on the current block: vorticity and shear-strain
// magnitudes of a cell, explicit convection and diffusion of the working variable, the
// convection-diffusion part of the implicit diagonal, and the line solves of the approximate
// factorisation (D + Lx) D^-1 (D + Ly) D^-1 (D + Lz) delta = R. During the step mu holds
// nu + nu~ (kinematic). Axes 0 x, 1 y, 2 z.
#pragma once

#include <cstdint>

#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

// The model's c_v1 cubed (7.1^3): the eddy viscosity is nu~ chi^3 / (chi^3 + c_v1^3).
inline constexpr double kCv1Cubed = 357.91099999999994;

// Vorticity magnitude and shear (off-diagonal) strain-rate magnitude of cell (i, j, k).
void SA_VortShear(int i, int j, int k, double& omega, double& shear);

// delta -= divergence of the convective and diffusive fluxes of tu along the axis. Keeps the
// step's face classes and diffusion coefficients of the axis, which the two below read.
void SA_Flux(int axis);
// delta_u += the convection-diffusion diagonal of the axis, on the faces SA_Flux classed and
// their coefficients formed again from mu beside the cells whose Flags carry a wall-law bit
// (the wall law may have set mu there since).
void SA_Diag(int axis);
// Both of the above in one pass, each face classed once: the same values, for a step in which
// nothing changes mu, the velocities or delta_u between the two (or, where the wall law changes
// mu, with SA_DiagAtWallLaw after it).
void SA_FluxAndDiag(int axis);
// A step whose wall law may set mu between the fluxes and the diagonal forms the diagonal with
// the fluxes (SA_FluxAndDiag) after SA_KeepSourceDiagonal has kept the sources' part of
// delta_u, and after the wall law SA_DiagAtWallLaw forms it again, as SA_Diag along each axis in
// turn would, at the fluid cells whose Flags or whose neighbours' carry a wall-law bit: the
// same values as SA_Flux, the wall law and SA_Diag of every axis, the other cells left alone.
void SA_KeepSourceDiagonal();
void SA_DiagAtWallLaw();
// Solves the lines of the axis with the full diagonal delta_u; delta becomes the solution
// times delta_u (x, y) or the solution (z). Fluid cells whose Flags carry a wall-law bit keep a
// zero increment.
void SA_Sweep(int axis);

namespace turb {
void SA_VortShear(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double& omega, double& shear);
// The same with the cell's face word of Cell_FaceWords (the codes' tests formed once a run).
void SA_VortShear(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, std::uint32_t faces, double& omega,
                  double& shear);
// Rows 0 .. N+1 of the line system of `line` in the line solver's convention; false when the
// line holds no fluid cell (it is then not solved). Reads the faces the last SA_Flux,
// SA_FluxAndDiag or SA_Diag of the axis kept.
bool Assemble_SALine(const BlockGeometry& g, const TurbFields& f, const GridLine& line, double* a, double* b, double* c,
                     double* d);
}  // namespace turb

}  // namespace solver

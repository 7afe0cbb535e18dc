// How strongly the resolved flow shears a plain-fluid cell. In a cell with a wall side (a SOLID
// or POROUS neighbour; a VENT, PLATE or WALL face; a mass source blowing away from the cell; a
// cyclic face of a line that ends in a SOLID) the wall shear stresses of the wall law replace
// the velocity differences; elsewhere the squared strain-rate magnitude
// 0.25 (sum of the 12 squared edge shear rates) + 2 (sum of the squared normal rates), with
// one-sided, extrapolated or zero cross derivatives at boundary sides.
#pragma once

#include "turbulence/turb_block.hpp"
#include "turbulence/turb_fields.hpp"

namespace solver {

// Subgrid k model: the squared strain rate, or at a wall sum (stress / m)^2 over the wall sides
// (m the cell's effective viscosity).
double Coef_SGS_K(int i, int j, int k, double m);
// Algebraic model: the squared strain rate, or at a wall minus the sum of the squared stresses.
double Turb_StrainRate(int i, int j, int k);

namespace turb {

enum class WallForm { shear_rate, stress };
double Strain_Measure(const BlockGeometry& g, const TurbFields& f, int i, int j, int k, double m, WallForm form);

// Whether side `high` of cell c along axis a is a wall for the strain measures and the wall
// shear: a SOLID or POROUS neighbour, a VENT, PLATE or WALL face, a mass source blowing away
// from the cell, or a cyclic face of a line with a SOLID end cell.
bool Wall_Side(const BlockGeometry& g, const std::array<int, 3>& c, int a, bool high);

}  // namespace turb
}  // namespace solver

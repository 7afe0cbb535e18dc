// The wall law: the wall shear stress of a plain-fluid cell beside a wall from the tangential
// speed at its centre, half its width, its density and laminar viscosity. Below a cell Reynolds
// number of 130.7 (and always under TurbModel 3) the laminar relation tau = mu U / y; above it
// the logarithmic law of a smooth or rough wall, U / u = ln(9.8 y / (nu / u + 0.3 r)) / 0.42,
// solved for the friction velocity u by Newton steps from the previous stress. The passes along
// x, y and z write stressX, stressY, stressZ of the current block and the bit 1, 2 or 4 of
// Flags, set where the logarithmic law gave the stress.
#pragma once

#include <cstdint>

namespace solver {

inline constexpr double kWallKappa = 0.42;
inline constexpr double kWallE = 9.8;
inline constexpr double kWallReynolds = 130.7;
inline constexpr double kWallYPlus = 11.43241006962224;  // sqrt(130.7)
inline constexpr int kWallLawIterations = 1000;

// Stress of one cell and face; `log_branch` tells which relation gave it. More than
// `iteration_limit` Newton steps stop the run (error 54).
double turbStress(double Ut, double y, double mu, double rho, double roughness, double tau_old, bool& log_branch,
                  int iteration_limit = kWallLawIterations);

// The pass along axis 0 (x), 1 (y) or 2 (z) over the current block, with the laminar viscosity
// mu_GAS.
void turbStress_Axis(int axis);
void turbStress_X();
void turbStress_Y();
void turbStress_Z();

// The Flags bit of the wall law along an axis.
constexpr std::int32_t Wall_LawBit(int axis) { return std::int32_t{1} << axis; }

}  // namespace solver

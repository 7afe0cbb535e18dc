// The steady step's Courant limits and the model-wide ceiling that a steady run's growth watch
// lowers when a mode grows or a turbulent run stalls at its higher ceiling.
#pragma once

#include <cstdint>

namespace solver {

// The steady step's own limits. The implicit stage sweeps each velocity component along x, then
// y, then z; that factored solve damps convection only up to a Courant number of about one over
// the cell's own speed: above it a jet from a fan into a box settles into a two-pass
// oscillation (about 1.25 to 2) or diverges within a few passes (20). Each cell's step is held
// to kCellCourant over its own speed, whatever the task's Courant number; the model-wide step
// (also the pressure correction's) to kLargestCourant over the velocity scale, the default
// default Courant number: above it the cells of slow flow take steps that make the rows of
// openings overshoot (choked openings, divergence at the outlet of a channel at 20).
inline constexpr double kCellCourant = 1.0;
inline constexpr double kLargestCourant = 2.113;

// The model-wide Courant number's ceiling, fed once per pass of a steady run (the same pass
// again returns the same value).
double Courant_Ceiling(std::int32_t iter);

}  // namespace solver

// The steady run's way out of a slow swing: when the residuals stop falling for a few windows,
// the velocities, pressure and turbulence variable of every active block are kept every few
// passes and replaced by their reduced-rank extrapolation once the window is full
// (run/slow_mode_extrapolation.hpp). A run whose residuals keep falling never gathers.
#pragma once

namespace solver {

// Called once a pass after the pass's post-step, before the stop criteria.
void Accelerate_SlowModes();

}  // namespace solver
